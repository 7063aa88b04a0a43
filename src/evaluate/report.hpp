#pragma once
// An evaluation as the user reads it: a per-route table, the totals, the
// assignment of shared task nodes and the findings; or the same as JSON.
#include "evaluate/evaluation.hpp"

#include <string>

namespace lrp::evaluate {

std::string formatEvaluationText(const problem::Problem& problem, const Evaluation& evaluation);

// One JSON object (lengths, times and costs rounded to 2 decimals).
std::string formatEvaluationJson(const problem::Problem& problem, const Evaluation& evaluation);

} // namespace lrp::evaluate
