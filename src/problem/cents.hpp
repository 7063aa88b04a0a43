#pragma once
// Lengths, times and costs as whole cents. The instance file prints every
// length and time with two decimals, so in cents they are exact integers:
// sums, differences and comparisons carry no rounding and need no tolerance.
#include <cstdint>
#include <string>

namespace lrp::problem {

using Cents = std::int64_t;

// A value read as the instance file prints it (two decimals, half away from
// zero), in cents.
Cents printedCents(double value);

// Whole units of the instance (capacities, opening and vehicle costs, the
// range), in cents.
constexpr Cents wholeCents(std::int64_t units) {
    return units * 100;
}

// "1234.05", "-0.50": the text the instance and report files write for the
// same value.
std::string formatCents(Cents cents);

// The nearest double, for JSON numbers: the same double a reader gets from
// the two-decimal text.
inline double centsAsDouble(Cents cents) {
    return static_cast<double>(cents) / 100.0;
}

} // namespace lrp::problem
