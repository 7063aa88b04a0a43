#include "files/text_format.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace lrp {

namespace {

// A double has a 53-bit significand and 100 needs 7 bits, so the product of
// the two fits the 64-bit significand of the extended type exactly: the
// rounding below sees the true value, never one already rounded to even.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "exact rounding of reals needs the 80-bit extended type");

void appendPadded(std::string& out, const std::string& text, int width) {
    if (static_cast<int>(text.size()) < width) out.append(width - text.size(), ' ');
    out += text;
}

// |value| x 100 rounded half away from zero, for |value| < 2^53.
uint64_t hundredthsHalfAway(double magnitude) {
    const long double scaled = static_cast<long double>(magnitude) * 100.0L; // exact
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole; // exact: the low bits of `scaled`
    return static_cast<uint64_t>(whole) + (fraction >= 0.5L ? 1 : 0);
}

} // namespace

void appendInteger(std::string& out, int64_t value, int width) {
    appendPadded(out, std::to_string(value), width);
}

std::string formatReal2(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 0x1p53) {
        // Integral (or not a number): no rounding question, the C library is exact.
        char text[400];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    const uint64_t hundredths = hundredthsHalfAway(std::fabs(value));
    // A value that rounds to zero is written without a sign.
    std::string text = std::signbit(value) && hundredths != 0 ? "-" : "";
    text += std::to_string(hundredths / 100);
    text += '.';
    const uint64_t cents = hundredths % 100;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

void appendReal2(std::string& out, double value, int width) {
    appendPadded(out, formatReal2(value), width);
}

} // namespace lrp
