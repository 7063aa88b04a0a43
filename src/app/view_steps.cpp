#include "app/view_steps.hpp"

#include "files/number_reader.hpp"
#include "model/checked.hpp"
#include "render/view_state.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lrp {

namespace {
constexpr double kZoomStep = 0.1;
constexpr double kZoomMin = 1.0;
constexpr double kZoomMax = 4.0;
} // namespace

double zoomFieldValue(const std::string& text) {
    // The drawing's own reading decides which texts are valid; the value is
    // then taken again in double precision so that 3,9 + 0.1 reaches 4 exactly.
    const float checked = parseZoomText(text);
    std::string normal = text;
    std::replace(normal.begin(), normal.end(), ',', '.');
    const auto first = normal.find_first_not_of(" \t");
    const auto last = normal.find_last_not_of(" \t");
    if (first == std::string::npos) return checked;
    const char* begin = normal.data() + first;
    const char* end = normal.data() + last + 1;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc{} && stop == end ? value : static_cast<double>(checked);
}

std::string zoomFieldText(double zoom) {
    // Extended precision holds zoom x 10 exactly, so halves are true halves.
    const long double tenths = std::round(static_cast<long double>(zoom) * 10.0L);
    // A typed field may hold any magnitude ("49e34" still steps down), so the
    // tenths are written as a decimal text, never cast to a machine integer.
    std::array<char, 5000> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(tenths), std::chars_format::fixed, 0);
    std::string digits(buffer.data(), written.ptr);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    const std::string sign = tenths < 0 ? "-" : "";
    return sign + digits.substr(0, digits.size() - 1) + "," + digits.back();
}

std::optional<std::string> steppedZoomText(const std::string& text, bool up) {
    double zoom = zoomFieldValue(text);
    zoom = up ? zoom + kZoomStep : zoom - kZoomStep;
    // Each direction checks only the bound it moves towards.
    if (up ? zoom > kZoomMax : zoom < kZoomMin) return std::nullopt;
    return zoomFieldText(zoom);
}

std::optional<int32_t> steppedInteger(const std::string& text, int32_t step, int32_t lo,
                                      int32_t hi) {
    const int32_t value = checkedAdd(parseInteger(text), step);
    if (step > 0 ? value > hi : value < lo) return std::nullopt;
    return value;
}

} // namespace lrp
