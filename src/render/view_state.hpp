#pragma once
// How the instance is shown: one object handed to every drawing.
#include "model/checked.hpp"
#include "model/store.hpp"
#include "render/canvas.hpp"

#include <cstdint>
#include <string>

namespace lrp {

// Where the data label of one arc goes: the top-left corners of its three
// texts (lead separator, length, duration) and the separator character.
struct ArcLabel {
    int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    char Sep = 0;
    bool operator==(const ArcLabel&) const = default;
};

inline constexpr Rgb kLabelColor0 = kBlack;
inline constexpr Rgb kLabelColor1 = kBlack;
inline constexpr Rgb kLabelColor2 = kBlack;
inline constexpr uint16_t kOverlayFontSize = 5;

// What the picture is drawn from: nothing yet, or a generated instance (New
// Graph, or the seed of a file read) whose street grid sets the picture size.
enum class InstanceSource { None, New };

struct ViewState {
    std::string zoomText = "1"; // the zoom field's text, read at every redraw
    float Zoom = 0;             // 0 until the first redraw reads zoomText
    uint16_t NodeRadius = 20;
    FontChoice NodeFont;
    FontChoice DataFont;
    InstanceSource GraphSource = InstanceSource::None;
    bool sectorsShown = false; // loaded sectors are drawn last at every redraw
    bool showData = false;     // the "Show/hide data" check box
    uint16_t ExtentX = 0, ExtentY = 0;
    CheckedArray<ArcLabel, 0, kMaxArc> ArcLabels;
};

// The zoom text as a real: "1", "1,5" or "1.5" (either decimal mark, an
// optional sign and exponent, blanks around it). Anything else throws
// NumberFormatError with the conversion message naming the text.
float parseZoomText(const std::string& text);

} // namespace lrp
