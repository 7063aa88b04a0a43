/*
 * Keeps the figures of a set of routes in step with their task lists. Callers edit a route's tasks
 * or depot directly and then call refresh(), which rebuilds that route's running sums and the
 * depot tallies; the cost and feasibility methods only read those stored figures, so they are
 * right only once every edited route has been refreshed.
 */
#include "solve/route_set.hpp"

#include <algorithm>

namespace lrp::solve {

RouteSet::RouteSet(const RoutingProblem& problem, const ShortestPaths& paths)
    : routeOf(problem.tasks.size(), -1), positionOf(problem.tasks.size(), -1),
      depotLoad(problem.depots.size(), 0), depotRoutes(problem.depots.size(), 0),
      testedAt(problem.tasks.size(), -1), problem_(&problem), paths_(&paths) {}

// Each entry covers the drive to the task and the task itself. Legs 4 and 2 with tasks of length 3
// and 1 give lengthTo = 7, 10, and a return leg of 5 makes length 15. Only tasks now on the route
// are written: one taken off keeps its old routeOf until its new route is refreshed or the caller
// resets it.
void RouteSet::refresh(int index) {
    Route& route = routes[static_cast<std::size_t>(index)];
    const auto n = route.tasks.size();
    route.lengthTo.resize(n);
    route.hopsTo.resize(n);
    route.loadTo.resize(n);
    Cents length = 0;
    int hops = 0, load = 0;
    int at = depotNode(route.depot);
    for (std::size_t i = 0; i < n; ++i) {
        const int t = route.tasks[i];
        const Task& task = problem_->tasks[static_cast<std::size_t>(t)];
        length += leg(at, task.from) + task.length;
        hops += legHops(at, task.from) + task.hops;
        load += task.quantity;
        route.lengthTo[i] = length;
        route.hopsTo[i] = hops;
        route.loadTo[i] = load;
        routeOf[static_cast<std::size_t>(t)] = index;
        positionOf[static_cast<std::size_t>(t)] = static_cast<int>(i);
        at = task.to;
    }
    const int home = depotNode(route.depot);
    route.length = n == 0 ? 0 : length + leg(at, home);
    route.hops = n == 0 ? 0 : hops + legHops(at, home);
    route.load = load;
    route.changedAt = ++clock;
    recount();
}

// Counts afresh, because after an edit the route's former depot and load are no longer known.
void RouteSet::recount() {
    std::fill(depotLoad.begin(), depotLoad.end(), 0);
    std::fill(depotRoutes.begin(), depotRoutes.end(), 0);
    used = 0;
    for (const Route& route : routes) {
        if (route.empty()) continue;
        ++used;
        depotLoad[static_cast<std::size_t>(route.depot)] += route.load;
        ++depotRoutes[static_cast<std::size_t>(route.depot)];
    }
}

void RouteSet::compact() {
    std::vector<Route> kept;
    kept.reserve(routes.size());
    for (Route& route : routes)
        if (!route.empty()) kept.push_back(std::move(route));
    routes = std::move(kept);
    // Positions and running sums survive, as the order inside a route is unchanged; only route
    // numbers shift, so indices held by callers may no longer fit.
    for (std::size_t r = 0; r < routes.size(); ++r)
        for (int t : routes[r].tasks)
            routeOf[static_cast<std::size_t>(t)] = static_cast<int>(r);
    recount();
}

// Two calls without adding a task in between return the same index, the second replacing the
// depot.
int RouteSet::newRoute(int depot) {
    for (std::size_t r = 0; r < routes.size(); ++r) {
        if (routes[r].empty()) {
            routes[r].depot = depot;
            return static_cast<int>(r);
        }
    }
    routes.push_back(Route{});
    routes.back().depot = depot;
    return static_cast<int>(routes.size()) - 1;
}

Cents RouteSet::openingCost() const {
    Cents sum = 0;
    for (std::size_t h = 0; h < depotRoutes.size(); ++h)
        if (depotRoutes[h] > 0) sum += problem_->openingCost(static_cast<int>(h));
    return sum;
}

Cents RouteSet::vehicleCost() const {
    return static_cast<Cents>(usedRoutes()) * problem_->routeCost();
}

Cents RouteSet::travelLength() const {
    Cents sum = 0;
    for (const Route& route : routes)
        sum += route.length;
    return sum;
}

Cents RouteSet::excessCost() const {
    Cents sum = 0;
    // The test also skips kForbidden, which is -1 and would turn excess into a gain. A weight of 5
    // with load 13 on capacity 10 adds 15.
    if (weights.route > 0)
        for (const Route& route : routes)
            sum += weights.route * routeExcess(route.load);
    if (weights.depot > 0)
        for (std::size_t h = 0; h < depotLoad.size(); ++h)
            sum += weights.depot * depotExcess(static_cast<int>(h), depotLoad[h]);
    return sum;
}

Cents RouteSet::cost() const {
    return openingCost() + vehicleCost() + travelLength() + excessCost();
}

// Capacities count here even when the weights soften them for the search, unlike in routeFits()
// and depotFits().
bool RouteSet::feasible() const {
    for (int r : routeOf)
        if (r < 0) return false;
    for (const Route& route : routes)
        if (!route.empty() && (routeExcess(route.load) > 0 || route.length > problem_->range() ||
                               route.hops + 1 > problem_->maxRouteNodes))
            return false;
    for (std::size_t h = 0; h < depotLoad.size(); ++h)
        if (depotExcess(static_cast<int>(h), depotLoad[h]) > 0) return false;
    return usedRoutes() <= problem_->maxRoutes;
}

} // namespace lrp::solve
