#pragma once
// A first solution: open a cheap set of depots that holds the total quantity
// with some room, chain all tasks into one giant tour, cut the tour into
// routes at the best places by capacity, range and route size, and give
// each route the open depot nearest its ends.
#include "solve/random_stream.hpp"
#include "solve/route_set.hpp"

#include <vector>

namespace lrp::solve {

// The depots to open: cheapest per unit of capacity first (with random
// weights when `random` is given), until they hold `room` times the total
// quantity or every allowed depot is open.
std::vector<char> chooseOpenDepots(const RoutingProblem& problem, double room,
                                   RandomStream* random);

// The tasks in one chain, each next one the nearest of a few (the nearest
// alone when `random` is null), starting from `startNode`.
std::vector<int> giantTour(const RoutingProblem& problem, const ShortestPaths& paths, int startNode,
                           RandomStream* random);

// Cuts `tour` into routes of least total cost from the `open` depots; routes
// exceeding a depot's capacity are taken apart again and their tasks put back
// by cheapest insertion. False when no feasible set came of it.
bool splitTour(RouteSet& set, const std::vector<int>& tour, const std::vector<char>& open);

} // namespace lrp::solve
