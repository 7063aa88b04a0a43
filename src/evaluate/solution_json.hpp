#pragma once
// The JSON form of a solution (docs/solution.schema.json): per route the
// depot, the nodes driven and what it serves.
#include "evaluate/findings.hpp"
#include "problem/solution.hpp"

#include <string>

namespace lrp::evaluate {

// Two-space indented, one route per element; sides as [from, to] pairs.
std::string formatSolutionJson(const problem::Solution& solution);

// Throws InputOutputError naming what is wrong (and the line, as its place's
// line) when the text is not JSON or not of the schema's shape. Node and
// depot numbers are checked by the checker, except a depot 0, which would
// read as "no depot": it is reported in `findings` as NoSuchDepot.
problem::Solution parseSolutionJson(const std::string& text,
                                    std::vector<Finding>* findings = nullptr);

} // namespace lrp::evaluate
