#pragma once
// The search's acceptance rule: a round's plan replaces the current one when
// it costs less than the current one's cost raised by the threshold share
// (0.002: up to 0.2 % dearer). Strictly less: at threshold 0 a plan that
// costs the same is not taken, so the search never wanders between equals.
#include "solve/routing_problem.hpp"

namespace lrp::solve {

inline bool acceptable(Cents candidate, Cents current, double threshold) {
    return static_cast<double>(candidate) < static_cast<double>(current) * (1 + threshold);
}

} // namespace lrp::solve
