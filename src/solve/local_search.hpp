#pragma once
// Descent to a local optimum: relocations of one to three consecutive tasks,
// swaps and tail exchanges between routes, tried only towards each task's
// granular neighbours, then moves of whole routes to other depots.
#include "solve/neighbourhood.hpp"
#include "solve/random_stream.hpp"
#include "solve/route_set.hpp"

namespace lrp::solve {

// Applies improving moves until none is left. Keeps a feasible set feasible.
void descend(RouteSet& set, const Neighbourhood& neighbourhood, RandomStream& random);

// Puts every unrouted task at its cheapest feasible place, in the given order;
// tasks on `forbidden` depots' routes are not placed there. False when some
// task fits nowhere.
bool insertCheapest(RouteSet& set, const std::vector<int>& order,
                    const std::vector<char>& forbidden);

} // namespace lrp::solve
