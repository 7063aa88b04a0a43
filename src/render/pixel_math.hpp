#pragma once
// The number rules of the drawings: reals become pixels rounded half to even
// in extended precision, pixels must fit 16 bits, and numbers are printed
// without decimals rounded half away from zero.
#include <cstdint>
#include <string>

namespace lrp {

inline constexpr long double kPi = 3.14159265358979323846264338327950288L;
// The octagon's vertex angle and the arrow's barb half-angle, pi / 8.
inline constexpr long double kEighthPi = 0.39269908169872415L;

// Nearest integer, ties to even.
long double roundHalfEven(long double value);

// A pixel coordinate handed to the canvas: RangeError outside 0..65535.
uint16_t pixelCoordinate(long double value);
uint16_t pixelCoordinate(int64_t value);

// Round(value) for a count that must fit a signed 32-bit integer.
int32_t roundToInt32(long double value);

// Fixed notation, no decimals, halves away from zero: 99.5 -> "100".
std::string formatNoDecimals(double value);

} // namespace lrp
