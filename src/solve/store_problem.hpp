#pragma once
// The solver's view of the instance in the store.
#include "model/store.hpp"
#include "solve/routing_problem.hpp"

#include <vector>

namespace lrp::solve {

// Tasks: the nodes with a quantity, in node order, then the required sides in
// arc order. `allowedDepots` lists instance depot numbers; empty means all.
RoutingProblem problemFromStore(const Store& store, const std::vector<int>& allowedDepots);

} // namespace lrp::solve
