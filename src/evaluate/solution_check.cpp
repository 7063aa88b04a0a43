/*
 * Computes shortest paths for the instance, then evaluates the solution after moving it into the
 * result, passing the reading's findings on to the evaluation.
 */
#include "evaluate/solution_check.hpp"

#include "problem/shortest_paths.hpp"

namespace lrp::evaluate {

CheckedSolution checkReadSolution(const problem::Problem& problem, ReadSolution read) {
    problem::ShortestPaths paths(problem);
    CheckedSolution checked{std::move(read.solution), {}};
    checked.evaluation =
        evaluateSolution(problem, paths, checked.solution, std::move(read.findings));
    return checked;
}

} // namespace lrp::evaluate
