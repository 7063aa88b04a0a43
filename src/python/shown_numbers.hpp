#pragma once
// Figures handed to Python as the reports print them, so a script reads the
// same number as the command line shows: reals at 2 decimals.
#include "files/text_format.hpp"

#include <cstdlib>

namespace lrp::python {

inline double shownReal(double value) {
    return std::strtod(formatReal2(value).c_str(), nullptr);
}

} // namespace lrp::python
