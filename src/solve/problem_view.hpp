#pragma once
// The solver's view of the problem an instance poses.
#include "problem/problem.hpp"
#include "solve/routing_problem.hpp"

#include <vector>

namespace lrp::solve {

// Tasks: the task nodes in node order, then the required sides in arc order.
// Candidate depots: those of `allowedDepots` (instance numbers; empty means
// all).
RoutingProblem routingProblemOf(const problem::Problem& problem,
                                const std::vector<int>& allowedDepots);

} // namespace lrp::solve
