#pragma once
// The working solution of the search: routes as task sequences from and back
// to a depot, with prefix sums that let a move be priced in constant time.
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

#include <algorithm>
#include <vector>

namespace lrp::solve {

struct Route {
    int depot = 0; // index into RoutingProblem::depots
    std::vector<int> tasks;
    // Running figures from the depot up to the end of task i (return leg excluded).
    std::vector<Cents> lengthTo;
    std::vector<int> hopsTo;
    std::vector<int> loadTo;
    Cents length = 0; // with the return leg
    int hops = 0;     // arcs driven; the route lists hops + 1 nodes
    int load = 0;
    long changedAt = 0; // RouteSet::clock when the route last changed
    bool empty() const { return tasks.empty(); }
    int size() const { return static_cast<int>(tasks.size()); }
};

// What one unit of load beyond a route's or a depot's capacity costs while
// the search looks for plans; kForbidden keeps capacities hard.
struct ExcessWeights {
    static constexpr Cents kForbidden = -1;
    Cents route = kForbidden;
    Cents depot = kForbidden;
    bool operator==(const ExcessWeights&) const = default;
};

class RouteSet {
public:
    RouteSet(const RoutingProblem& problem, const ShortestPaths& paths);

    const RoutingProblem& problem() const { return *problem_; }
    const ShortestPaths& paths() const { return *paths_; }

    std::vector<Route> routes; // empty ones may stay until compact()
    std::vector<int> routeOf;  // per task, -1 while unrouted
    std::vector<int> positionOf;
    std::vector<long> depotLoad;
    std::vector<int> depotRoutes; // non-empty routes per depot
    int used = 0;                 // non-empty routes
    // Counts route changes. With testedAt (per task, the clock when the
    // descent last tried all its moves) it lets the descent skip pairs of
    // routes that have not changed since.
    long clock = 0;
    std::vector<long> testedAt;
    ExcessWeights testedWith; // the weights testedAt's moves were priced with
    ExcessWeights weights;    // hard capacities unless the search softens them
    // Per depot, whether routes may start there; empty: every depot.
    std::vector<char> usable;

    // Recomputes a route's figures and its tasks' positions after an edit of
    // its task list or depot, and the depot tallies.
    void refresh(int route);
    // Drops empty routes (renumbering the others).
    void compact();
    // A route index to fill: an empty one, reused, or a new one.
    int newRoute(int depot);

    // End node of the task at `position`, the depot node at -1.
    int endNode(const Route& route, int position) const {
        if (position < 0) return depotNode(route.depot);
        return problem_
            ->tasks[static_cast<std::size_t>(route.tasks[static_cast<std::size_t>(position)])]
            .to;
    }
    // Start node of the task at `position`, the depot node at size().
    int startNode(const Route& route, int position) const {
        if (position >= route.size()) return depotNode(route.depot);
        return problem_
            ->tasks[static_cast<std::size_t>(route.tasks[static_cast<std::size_t>(position)])]
            .from;
    }
    int depotNode(int depot) const {
        return problem_->depots[static_cast<std::size_t>(depot)].node;
    }

    Cents leg(int from, int to) const { return paths_->length(from, to); }
    int legHops(int from, int to) const { return paths_->hops(from, to); }

    int usedRoutes() const { return used; }
    // Openings, vehicles, length, and the weighted load excess if any.
    Cents cost() const;
    Cents excessCost() const;
    Cents openingCost() const;
    Cents vehicleCost() const;
    Cents travelLength() const;

    long routeExcess(long load) const { return std::max(0L, load - problem_->vehicle.capacity); }
    long depotExcess(int depot, long load) const {
        return std::max(0L, load - problem_->depots[static_cast<std::size_t>(depot)].capacity);
    }
    // Within the limits the search must keep: range and route size always,
    // capacities while their excess is forbidden.
    bool routeFits(long load, Cents length, int hops) const {
        return (weights.route != ExcessWeights::kForbidden || routeExcess(load) == 0) &&
               length <= problem_->range() && hops + 1 <= problem_->maxRouteNodes;
    }
    bool depotFits(int depot, long load) const {
        return weights.depot != ExcessWeights::kForbidden || depotExcess(depot, load) == 0;
    }
    // Whether taking load off this route could lower the excess cost.
    bool carriesExcess(int route) const {
        const Route& r = routes[static_cast<std::size_t>(route)];
        return routeExcess(r.load) > 0 ||
               depotExcess(r.depot, depotLoad[static_cast<std::size_t>(r.depot)]) > 0;
    }
    // Every route and depot within its limits and every task routed.
    bool feasible() const;

private:
    void recount();

    const RoutingProblem* problem_;
    const ShortestPaths* paths_;
};

} // namespace lrp::solve
