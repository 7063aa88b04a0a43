#pragma once
// Pricing a change of a few routes exactly, and the plain edits the search
// makes outside the move operators (placing and removing one task, moving a
// route to another depot). A price is the change of total cost (depot
// openings, vehicles, length, weighted load excess) in cents, or kInfeasible
// when a route or a depot would leave its limits.
#include "solve/route_set.hpp"

#include <limits>

namespace lrp::solve {

inline constexpr Cents kInfeasible = std::numeric_limits<Cents>::max();

// The figures a route would have after a move.
struct RouteChange {
    int route = -1; // -1: a route that does not exist yet
    int depot = 0;
    long load = 0;
    Cents length = 0;
    int hops = 0;
    bool empty = false;
};

// Cost change of up to four route changes, with their depots' tallies.
Cents priceChanges(const RouteSet& set, const RouteChange* changes, int count);

// Two routes `changes[k].route` changed into changes[k], as priceChanges
// prices them; kInfeasible without the full price when neither empties,
// neither carries load excess, and their length alone cannot come below
// `below`.
Cents priceTwoRoutes(const RouteSet& set, const RouteChange (&changes)[2], Cents below);

// A route as it stands.
RouteChange unchanged(const Route& route, int index);

// Length, arcs and load from the start of task `first` to the end of task
// `last` of a route (nothing when first > last).
struct Stretch {
    Cents length = 0;
    int hops = 0;
    long load = 0;
};
inline Stretch stretch(const RouteSet& set, const Route& route, int first, int last) {
    if (first > last) return {};
    const int in = set.endNode(route, first - 1);
    const int start = set.startNode(route, first);
    const auto l = static_cast<std::size_t>(last);
    const auto before = static_cast<std::size_t>(first - 1);
    return {route.lengthTo[l] - (first > 0 ? route.lengthTo[before] : 0) - set.leg(in, start),
            route.hopsTo[l] - (first > 0 ? route.hopsTo[before] : 0) - set.legHops(in, start),
            route.loadTo[l] - (first > 0 ? route.loadTo[before] : 0)};
}

// The tasks 0..headLast of `headRoute` followed by tailFirst.. of
// `tailRoute`, driven from and back to `depot`, as route `index`.
RouteChange joined(const RouteSet& set, int index, int depot, const Route& headRoute, int headLast,
                   const Route& tailRoute, int tailFirst);

// Puts an unrouted task just after position `after` of `route`, or, with
// route -1, alone on a new route from `depot`. A price at or above `below`
// may come back as kInfeasible without being worked out in full.
Cents priceInsertion(const RouteSet& set, int task, int route, int after, int depot,
                     Cents below = kInfeasible);
void applyInsertion(RouteSet& set, int task, int route, int after, int depot);

// Takes a routed task out of its route.
void applyRemoval(RouteSet& set, int task);

// Moves a whole route to another depot.
Cents priceDepotChange(const RouteSet& set, int route, int depot);
void applyDepotChange(RouteSet& set, int route, int depot);

} // namespace lrp::solve
