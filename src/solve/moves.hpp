#pragma once
// Pricing and applying the moves of the local search. A price is the change of
// total cost (depot openings, vehicles, length) or kInfeasible when a route or
// a depot would leave its limits.
#include "solve/route_set.hpp"

#include <limits>

namespace lrp::solve {

inline constexpr Cents kInfeasible = std::numeric_limits<Cents>::max();

// The figures a route would have after a move.
struct RouteChange {
    int route = -1;
    int depot = 0;
    int load = 0;
    Cents length = 0;
    int hops = 0;
    bool empty = false;
};

// Cost change of up to two route changes, with their depots' tallies.
Cents priceChanges(const RouteSet& set, const RouteChange* changes, int count);

// Moves `length` consecutive tasks starting at `position` of route `from` to
// just after position `after` of route `to` (-1: first). Within one route
// `after` lies outside the segment and is not the position just before it.
Cents priceRelocate(const RouteSet& set, int from, int position, int length, int to, int after);
void applyRelocate(RouteSet& set, int from, int position, int length, int to, int after);

// Exchanges the tasks at two positions (any routes).
Cents priceSwap(const RouteSet& set, int routeA, int positionA, int routeB, int positionB);
void applySwap(RouteSet& set, int routeA, int positionA, int routeB, int positionB);

// Exchanges the tails of two different routes after the given positions (-1:
// the whole route).
Cents priceTailExchange(const RouteSet& set, int routeA, int cutA, int routeB, int cutB);
void applyTailExchange(RouteSet& set, int routeA, int cutA, int routeB, int cutB);

// Puts an unrouted task just after position `after` of `route`, or, with
// route -1, alone on a new route from `depot`.
Cents priceInsertion(const RouteSet& set, int task, int route, int after, int depot);
void applyInsertion(RouteSet& set, int task, int route, int after, int depot);

// Takes a routed task out of its route.
void applyRemoval(RouteSet& set, int task);

// Moves a whole route to another depot.
Cents priceDepotChange(const RouteSet& set, int route, int depot);
void applyDepotChange(RouteSet& set, int route, int depot);

} // namespace lrp::solve
