#include "problem/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace lrp::problem {

std::string fixedText(double value, int decimals) {
    const double rounded = roundedTo(value, decimals);
    std::array<char, 400> buffer{}; // the longest double in fixed notation
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded == 0 ? 0.0 : rounded,
                      std::chars_format::fixed, decimals);
    if (error != std::errc()) return std::isnan(value) ? "nan" : "inf";
    return {buffer.data(), end};
}

double roundedTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Beyond 2^52 a double has no fraction left to round, and rounding
    // again must give the same number.
    if (!std::isfinite(value) || std::fabs(value) * scale >= 4503599627370496.0) return value;
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded;
}

} // namespace lrp::problem
