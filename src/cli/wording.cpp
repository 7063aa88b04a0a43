/*
 * Builds counted nouns and locale-independent decimal numbers for messages.
 */
#include "cli/wording.hpp"

#include <charconv>
#include <cmath>

namespace lrp::cli {

std::string counted(int64_t count, const std::string& singular, const std::string& plural) {
    const std::string noun = count == 1 ? singular : plural.empty() ? singular + "s" : plural;
    return std::to_string(count) + " " + noun;
}

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point; with sign and point, 89 decimals still
    // fit.
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

} // namespace lrp::cli
