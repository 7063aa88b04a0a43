#pragma once
// What a solution costs: the opening costs of the depots it uses, the fixed
// cost of each route, and the length driven.
#include "problem/problem.hpp"

#include <vector>

namespace lrp::problem {

struct CostBreakdown {
    double openingCost = 0; // sum over open depots
    double vehicleCost = 0; // routes x vehicle cost
    double length = 0;      // total length driven
    double total() const { return openingCost + vehicleCost + length; }
};

// `openDepots`: depot numbers, each counted once however often it appears.
CostBreakdown solutionCost(const Problem& problem, const std::vector<int>& openDepots,
                           int routeCount, double totalLength);

} // namespace lrp::problem
