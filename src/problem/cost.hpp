#pragma once
// What a solution costs: the opening costs of the depots it uses, the fixed
// cost of each route, and the length driven.
#include "problem/problem.hpp"

#include <vector>

namespace lrp::problem {

struct CostBreakdown {
    Cents openingCost = 0; // sum over open depots
    Cents vehicleCost = 0; // routes x vehicle cost
    Cents length = 0;      // total length driven
    Cents total() const { return openingCost + vehicleCost + length; }
};

// `openDepots`: depot numbers, each counted once however often it appears.
CostBreakdown solutionCost(const Problem& problem, const std::vector<int>& openDepots,
                           int routeCount, Cents totalLength);

} // namespace lrp::problem
