#pragma once
// Numbers as the results files and tables print them: a fixed number of
// decimals, a point whatever the locale, no "-0.00".
#include <string>

namespace lrp::problem {

std::string fixedText(double value, int decimals);

// `value` rounded to `decimals` decimals, so that JSON writes the figure the
// tables show and not a residue of the sums behind it.
double roundedTo(double value, int decimals);

} // namespace lrp::problem
