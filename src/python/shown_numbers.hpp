#pragma once
// Figures handed to Python as the reports print them, so a script reads the
// same number as the command line shows: the checker's cents, as currency
// units with 2 decimals.
#include "problem/cents.hpp"

namespace lrp::python {

inline double shownReal(problem::Cents value) {
    return problem::centsAsDouble(value);
}

} // namespace lrp::python
