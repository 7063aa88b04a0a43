#pragma once
// One route driven: its depot, its legs (completed where no arc joins two
// nodes), its length and travel time.
#include "evaluate/evaluation.hpp"

namespace lrp::evaluate {

// Fills number, depot, nodeCount, legsCompleted, length, travelTime and
// drivenArcs; appends the route's findings about nodes, depot and legs.
RouteFigures walkRoute(const problem::Problem& problem, problem::ShortestPaths& paths,
                       const problem::Route& route, int number, std::vector<Finding>& findings);

} // namespace lrp::evaluate
