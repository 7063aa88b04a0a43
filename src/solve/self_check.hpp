#pragma once
// The checker's verdict on a solution the solver made, in both forms it is
// written in: as JSON (depots and served tasks named) and as the route text,
// read back as the checker reads it (depots and served nodes only as the
// header lines name them).
#include "evaluate/evaluation.hpp"
#include "problem/problem.hpp"
#include "problem/solution.hpp"

#include <string>
#include <vector>

namespace lrp::solve {

struct SelfCheck {
    evaluate::Evaluation asJson;
    evaluate::Evaluation asText; // the JSON form's when not checked as text
    // Lines of the findings that make either form infeasible; empty when both
    // pass.
    std::vector<std::string> faults;
};

// `asText`: also as the route text (a plan written in JSON only is not).
SelfCheck checkSolution(const problem::Problem& problem, const problem::Solution& solution,
                        bool asText = true);

} // namespace lrp::solve
