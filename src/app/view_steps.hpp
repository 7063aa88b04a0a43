#pragma once
// The arithmetic of the three spin buttons: read the field, take one step,
// stop at the bounds, and write the field's new text.
#include <cstdint>
#include <optional>
#include <string>

namespace lrp {

// The zoom field's text as a double: "1", "1,5" or "1.5" (the texts the
// drawing accepts). NumberFormatError otherwise.
double zoomFieldValue(const std::string& text);

// One decimal, halves away from zero, decimal comma: 1.1 -> "1,1", 4 -> "4,0".
std::string zoomFieldText(double zoom);

// The zoom field after one step of 0.1 up or down, or nothing when the new
// value would pass 4 going up or 1 going down. Each direction checks only the
// bound it moves towards: "0,5" steps up to "0,6".
std::optional<std::string> steppedZoomText(const std::string& text, bool up);

// An integer field after one step, or nothing when the new value would pass
// hi going up or lo going down. The text is read as an integer (NumberFormatError otherwise).
std::optional<int32_t> steppedInteger(const std::string& text, int32_t step, int32_t lo,
                                      int32_t hi);

} // namespace lrp
