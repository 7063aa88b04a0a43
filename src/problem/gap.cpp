#include "problem/gap.hpp"

namespace lrp::problem {

double gapPercent(Cents cost, Cents reference) {
    if (reference <= 0) return 0;
    // The difference is taken in whole cents, so a plan at its bound gives 0
    // exactly, never a rounding residue.
    return 100.0 * static_cast<double>(cost - reference) / static_cast<double>(reference);
}

} // namespace lrp::problem
