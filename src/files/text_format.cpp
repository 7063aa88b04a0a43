#include "files/text_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace lrp {

namespace {

// A double has a 53-bit significand and 100 needs 7 bits, so the product of
// the two fits the 64-bit significand of the extended type exactly: the
// rounding below sees the true value, never one already rounded to even.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "exact rounding of reals needs the 80-bit extended type");

void appendPadded(std::string& out, std::string_view text, int width) {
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
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    appendPadded(out, std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

int64_t hundredthsOf(double value) {
    const auto hundredths = static_cast<int64_t>(hundredthsHalfAway(std::fabs(value)));
    return std::signbit(value) ? -hundredths : hundredths;
}

std::string formatReal2(double value) {
    std::string text;
    appendReal2(text, value, 0);
    return text;
}

void appendReal2(std::string& out, double value, int width) {
    if (!std::isfinite(value) || std::fabs(value) >= 0x1p53) {
        // Integral (or not a number): no rounding question, the C library is exact.
        char text[400];
        const int length = std::snprintf(text, sizeof text, "%.2f", value);
        appendPadded(out, std::string_view(text, static_cast<std::size_t>(length)), width);
        return;
    }
    // Digits written into a buffer: instance files hold thousands of reals,
    // and sets are written by the thousand.
    const uint64_t hundredths = hundredthsHalfAway(std::fabs(value));
    char text[32];
    char* end = text;
    // A value that rounds to zero is written without a sign.
    if (std::signbit(value) && hundredths != 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, hundredths / 100).ptr;
    const uint64_t cents = hundredths % 100;
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    appendPadded(out, std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

} // namespace lrp
