#pragma once
// From planned task sequences to the street nodes each route drives: shortest
// paths between consecutive tasks, from and back to the depot node. A
// required side that some route drives anyway need not be served on purpose;
// those detours are dropped before the nodes are listed.
#include "solve/search.hpp"

#include <vector>

namespace lrp::solve {

struct DrivenRoute {
    int depot = 0;                // index into RoutingProblem::depots
    std::vector<int> nodes;       // from the depot node back to it
    std::vector<int> servedNodes; // task indices of the task nodes it serves
    std::vector<int> servedSides; // task indices of the sides it drives first
    int load = 0;
    Cents length = 0;
    Cents travelTime = 0;
    Cents serviceTime = 0;
};

struct DrivenSolution {
    std::vector<DrivenRoute> routes;
    Cents openingCost = 0;
    Cents vehicleCost = 0;
    Cents length = 0;
    Cents cost() const { return openingCost + vehicleCost + length; }
};

// Drops sides that other driving covers while the routes stay within their
// limits, then lists every route's nodes and what it serves.
DrivenSolution driveRoutes(const RoutingProblem& problem, const ShortestPaths& paths,
                           std::vector<PlannedRoute> routes);

} // namespace lrp::solve
