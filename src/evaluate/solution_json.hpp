#pragma once
// The JSON form of a solution (docs/solution.schema.json): per route the
// depot, the nodes driven and what it serves.
#include "problem/solution.hpp"

#include <string>

namespace lrp::evaluate {

// Two-space indented, one route per element; sides as [from, to] pairs.
std::string formatSolutionJson(const problem::Solution& solution);

// Throws InputOutputError naming what is wrong when the text is not JSON or
// not of the schema's shape. Node and depot numbers are not checked here.
problem::Solution parseSolutionJson(const std::string& text);

} // namespace lrp::evaluate
