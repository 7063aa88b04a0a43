/*
 * Converts between two-decimal text and whole cents through the digits, without floating-point
 * arithmetic.
 */
#include "problem/cents.hpp"

#include "files/text_format.hpp"

#include <charconv>

namespace lrp::problem {

Cents printedCents(double value) {
    std::string text = formatReal2(value);
    text.erase(text.size() - 3, 1); // the decimal mark: two decimals always follow it
    Cents cents = 0;
    // "-0.50" has become "-050" here, which reads as -50.
    std::from_chars(text.data(), text.data() + text.size(), cents);
    return cents;
}

std::string formatCents(Cents cents) {
    // Negating as unsigned keeps the lowest Cents value from overflowing.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + magnitude % 100 / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

} // namespace lrp::problem
