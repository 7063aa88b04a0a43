#pragma once
// Which route serves each task node. Routes that list what they serve (JSON)
// are taken as written; the task nodes they leave go to the routes that list
// nothing and visit them, within capacity when that can be done.
#include "evaluate/evaluation.hpp"

namespace lrp::evaluate {

// Steps an exact search may take before the greedy assignment is kept.
inline constexpr long kAssignmentSearchSteps = 200000;

// `routes` holds the walked routes (their depots); fills servedNodes, load and
// serviceTime, the shared task nodes, and the findings about serving.
void assignTasks(const problem::Problem& problem, const problem::Solution& solution,
                 std::vector<RouteFigures>& routes, std::vector<SharedTaskNode>& shared,
                 std::vector<Finding>& findings);

} // namespace lrp::evaluate
