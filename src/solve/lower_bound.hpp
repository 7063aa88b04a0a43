#pragma once
// A lower bound on the cost of any feasible solution, in three parts that
// each bound their share of the cost.
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

namespace lrp::solve {

struct LowerBound {
    Cents opening = 0; // cheapest depots that together hold the total quantity
    int routes = 0;    // fewest vehicles by capacity and by route size
    Cents vehicles = 0;
    Cents length = 0; // required sides, plus one arc into each place that must be reached
    Cents total() const { return opening + vehicles + length; }
};

// `paths`: those of `problem`, shared with the search.
LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths);

} // namespace lrp::solve
