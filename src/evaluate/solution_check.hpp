#pragma once
// A solution file checked the one way every command that shows its figures
// uses: `evaluate` prints them, paper figures draw them. Reading comes first
// and apart, so a bad file is refused before an instance is built.
#include "evaluate/evaluation.hpp"
#include "evaluate/solution_reading.hpp"

namespace lrp::evaluate {

struct CheckedSolution {
    problem::Solution solution; // as read: route text with its header hints, or JSON
    Evaluation evaluation;
};

// The findings of reading come first in the evaluation.
CheckedSolution checkReadSolution(const problem::Problem& problem, ReadSolution read);

} // namespace lrp::evaluate
