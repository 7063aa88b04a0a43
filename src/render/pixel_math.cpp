/*
 * Rounds real numbers to pixels, counts and text, and throws RangeError where a pixel or count
 * would not fit its type.
 */
#include "render/pixel_math.hpp"

#include "model/errors.hpp"

#include <cmath>
#include <cstdio>

namespace lrp {

long double roundHalfEven(long double value) {
    // nearbyint follows the rounding mode, which nothing here changes from
    // its default of nearest-even.
    return std::nearbyint(value);
}

uint16_t pixelCoordinate(long double value) {
    const long double rounded = roundHalfEven(value);
    // Written as a negated range test so that NaN, which fails every comparison, also throws. The
    // test follows rounding: 65535.4 passes as 65535, while 65535.5 goes to the even 65536 and
    // throws.
    if (!(rounded >= 0 && rounded <= 65535)) throw RangeError();
    return static_cast<uint16_t>(rounded);
}

uint16_t pixelCoordinate(int64_t value) {
    if (value < 0 || value > 65535) throw RangeError();
    return static_cast<uint16_t>(value);
}

int32_t roundToInt32(long double value) {
    const long double rounded = roundHalfEven(value);
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) throw RangeError();
    return static_cast<int32_t>(rounded);
}

std::string formatNoDecimals(double value) {
    double rounded = std::round(value); // halves away from zero
    if (rounded == 0) rounded = 0;      // no "-0"
    // Below this bound the value fits a long long; larger ones, infinities and NaN go through
    // snprintf.
    if (std::fabs(rounded) < 1e18) return std::to_string(static_cast<long long>(rounded));
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

} // namespace lrp
