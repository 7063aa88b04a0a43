#pragma once
// The checker's verdict on a solution the solver made, in both forms it is
// written in: as JSON (depots and served tasks named) and as the route text,
// where the checker decides who serves what.
#include "evaluate/evaluation.hpp"
#include "problem/problem.hpp"
#include "problem/solution.hpp"

#include <string>
#include <vector>

namespace lrp::solve {

struct SelfCheck {
    evaluate::Evaluation asJson;
    evaluate::Evaluation asText;
    // Findings that make the JSON form infeasible: the solver's own fault.
    std::vector<std::string> faults;
    // Findings that make the route text infeasible as the checker assigns
    // task nodes to the routes that visit them; the JSON form names the
    // assignment that fits.
    std::vector<std::string> textFaults;
};

SelfCheck checkSolution(const problem::Problem& problem, const problem::Solution& solution);

} // namespace lrp::solve
