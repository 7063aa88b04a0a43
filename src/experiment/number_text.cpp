/*
 * Rounds doubles to a given number of decimals and prints them in fixed notation, so that numbers
 * and their text agree on the rounding.
 */
#include "experiment/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace lrp::experiment {

std::string fixedText(double value, int decimals) {
    const double rounded = roundedTo(value, decimals);
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded == 0 ? 0.0 : rounded,
                      std::chars_format::fixed, decimals);
    if (error != std::errc()) return std::isnan(value) ? "nan" : "inf";
    return {buffer.data(), end};
}

double roundedTo(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // Rounding -0.001 to 2 decimals gives -0.0, which equals 0 and is replaced here, so no minus
    // sign is printed.
    return rounded == 0 ? 0.0 : rounded;
}

} // namespace lrp::experiment
