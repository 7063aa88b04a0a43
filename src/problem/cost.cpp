/*
 * Adds up a solution's cost parts from its depots, route count and length.
 */
#include "problem/cost.hpp"

#include <algorithm>

namespace lrp::problem {

CostBreakdown solutionCost(const Problem& problem, const std::vector<int>& openDepots,
                           int routeCount, Cents totalLength) {
    // Sorted first because std::unique drops only adjacent repeats: {3, 1, 3} becomes {1, 3}.
    // Unknown depot numbers add nothing.
    std::vector<int> depots = openDepots;
    std::sort(depots.begin(), depots.end());
    depots.erase(std::unique(depots.begin(), depots.end()), depots.end());
    CostBreakdown cost;
    for (int number : depots)
        if (const Depot* depot = problem.depotNumbered(number)) cost.openingCost += depot->opening;
    cost.vehicleCost = routeCount * problem.vehicle.routeCost;
    cost.length = totalLength;
    return cost;
}

} // namespace lrp::problem
