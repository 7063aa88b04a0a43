#pragma once
// The one gap and the one "optimal" of lrpcity: every table, stop and
// comparison (solve, evaluate, results, the reference library, Python, the
// view) calls these, so a plan shows the same figure on every path.
#include "problem/cents.hpp"

namespace lrp::problem {

// How far `cost` lies above `reference` (a lower bound or a best-known cost),
// in percent of the reference: 100 (cost - reference) / reference. Exact in
// cents up to the final division; 0 when the reference is not positive.
double gapPercent(Cents cost, Cents reference);

// A plan is proven optimal when a lower bound reaches its cost: no plan can
// be cheaper. A gap that only rounds to 0.00 % is not a proof.
constexpr bool provenOptimal(Cents cost, Cents lowerBound) {
    return lowerBound >= cost;
}

} // namespace lrp::problem
