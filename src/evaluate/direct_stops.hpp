#pragma once
// The stops of a plan on a problem with direct legs: between its depot
// visits a route lists customers only, and each customer once in the whole
// plan. A pass through another node would be a leg of its own, cheaper now
// and then where legs rounded to the cent break the triangle inequality.
#include "evaluate/findings.hpp"
#include "problem/problem.hpp"
#include "problem/solution.hpp"

#include <vector>

namespace lrp::evaluate {

// Appends a finding for each stop that is no task node (NotATaskNode) and
// each task node listed again (TaskServedTwice). Nothing for a problem
// without direct legs.
void checkDirectStops(const problem::Problem& problem, const problem::Solution& solution,
                      std::vector<Finding>& findings);

} // namespace lrp::evaluate
