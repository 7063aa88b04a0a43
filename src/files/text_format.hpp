#pragma once
// Numbers as the text files write them: right-aligned to a minimum width
// (a wider value is never cut), reals in fixed notation rounded half away
// from zero on the exact value of the double.
#include <cstdint>
#include <string>

namespace lrp {

void appendInteger(std::string& out, int64_t value, int width);

// `value` with exactly 2 decimals and "." as decimal mark.
void appendReal2(std::string& out, double value, int width);

// The same, as a string without padding; for tests and messages.
std::string formatReal2(double value);

// The value as appendReal2 writes it, in hundredths: what a reader of the
// instance file gets for a length or a time. For |value| < 2^53.
int64_t hundredthsOf(double value);

} // namespace lrp
