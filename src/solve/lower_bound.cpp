#include "solve/lower_bound.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace lrp::solve {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// Least opening cost of depots whose capacities add up to `quantity` (0/1
// knapsack over capacities capped at the quantity). At least one depot opens
// when there is anything to do.
double cheapestDepots(const RoutingProblem& problem, long quantity) {
    if (problem.tasks.empty()) return 0;
    const auto need = static_cast<std::size_t>(std::max(0L, quantity));
    std::vector<double> best(need + 1, kNone); // best[c]: capacity at least c
    best[0] = 0;
    double cheapest = kNone;
    for (const DepotSite& depot : problem.depots) {
        cheapest = std::min(cheapest, static_cast<double>(depot.openingCost));
        const auto capacity = static_cast<std::size_t>(std::max(0, depot.capacity));
        for (std::size_t c = need; c > 0; --c) {
            const double from = best[c > capacity ? c - capacity : 0];
            best[c] = std::min(best[c], from + depot.openingCost);
        }
    }
    return need == 0 ? cheapest : std::max(best[need], cheapest);
}

int fewestRoutes(const RoutingProblem& problem, long quantity) {
    if (problem.tasks.empty()) return 0;
    long sides = 0;
    for (const Task& task : problem.tasks)
        sides += task.hops;
    const long perRoute = std::max(1, problem.maxRouteNodes - 1); // arcs one route can drive
    long routes = (sides + perRoute - 1) / perRoute;
    if (problem.vehicle.capacity > 0)
        routes =
            std::max(routes, (quantity + problem.vehicle.capacity - 1) / problem.vehicle.capacity);
    return static_cast<int>(std::max(1L, routes));
}

// Every node a route must reach that is no candidate depot and that no side
// to serve enters has to be entered by some other arc, a different one for
// each node; the same holds for leaving. The larger of the two sums is a bound
// on the driving beyond the sides themselves.
double reachingLength(const RoutingProblem& problem) {
    const auto nodes = static_cast<std::size_t>(problem.nodeCount) + 1;
    std::vector<char> mustVisit(nodes, 0), isDepot(nodes, 0), sideIn(nodes, 0), sideOut(nodes, 0);
    for (const Task& task : problem.tasks) {
        mustVisit[static_cast<std::size_t>(task.from)] = 1;
        mustVisit[static_cast<std::size_t>(task.to)] = 1;
        if (task.isSide()) {
            sideOut[static_cast<std::size_t>(task.from)] = 1;
            sideIn[static_cast<std::size_t>(task.to)] = 1;
        }
    }
    for (const DepotSite& depot : problem.depots)
        isDepot[static_cast<std::size_t>(depot.node)] = 1;
    std::vector<double> shortestIn(nodes, kNone), shortestOut(nodes, kNone);
    for (const StreetArc& arc : problem.arcs) {
        auto& in = shortestIn[static_cast<std::size_t>(arc.to)];
        auto& out = shortestOut[static_cast<std::size_t>(arc.from)];
        in = std::min(in, arc.length);
        out = std::min(out, arc.length);
    }
    double entering = 0, leaving = 0;
    for (std::size_t v = 1; v < nodes; ++v) {
        if (!mustVisit[v] || isDepot[v]) continue;
        if (!sideIn[v] && shortestIn[v] != kNone) entering += shortestIn[v];
        if (!sideOut[v] && shortestOut[v] != kNone) leaving += shortestOut[v];
    }
    return std::max(entering, leaving);
}

} // namespace

LowerBound computeLowerBound(const RoutingProblem& problem) {
    const long quantity = problem.totalQuantity();
    LowerBound bound;
    bound.opening = problem.depots.empty() ? 0 : cheapestDepots(problem, quantity);
    bound.routes = fewestRoutes(problem, quantity);
    bound.vehicles = static_cast<double>(bound.routes) * problem.vehicle.cost;
    for (const Task& task : problem.tasks)
        bound.length += task.length;
    bound.length += reachingLength(problem);
    return bound;
}

} // namespace lrp::solve
