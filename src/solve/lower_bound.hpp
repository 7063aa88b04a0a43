#pragma once
// A lower bound on the cost of any feasible solution, in three parts that
// each bound their share of the cost.
#include "solve/routing_problem.hpp"

namespace lrp::solve {

struct LowerBound {
    double opening = 0; // cheapest depots that together hold the total quantity
    int routes = 0;     // fewest vehicles by capacity and by route size
    double vehicles = 0;
    double length = 0; // required sides, plus one arc into each place that must be reached
    double total() const { return opening + vehicles + length; }
};

LowerBound computeLowerBound(const RoutingProblem& problem);

} // namespace lrp::solve
