#pragma once
// What a picture of routes would not show: nodes the instance does not have
// and legs drawn straight where no arc runs.
#include "problem/problem.hpp"
#include "problem/solution.hpp"

#include <string>
#include <vector>

namespace lrp::evaluate {

// One line each, naming route and position, in route order.
std::vector<std::string> drawingWarnings(const problem::Problem& problem,
                                         const problem::Solution& solution);

} // namespace lrp::evaluate
