#include "solve/self_check.hpp"

#include "problem/shortest_paths.hpp"

namespace lrp::solve {
namespace {

problem::Solution asText(problem::Solution solution) {
    for (problem::Route& route : solution.routes) {
        route.depot = 0;
        route.served.reset();
    }
    return solution;
}

std::vector<std::string> faultsOf(const evaluate::Evaluation& evaluation) {
    std::vector<std::string> faults;
    for (const evaluate::Finding& finding : evaluation.findings)
        if (evaluate::makesInfeasible(finding.kind)) faults.push_back(finding.text);
    return faults;
}

} // namespace

SelfCheck checkSolution(const problem::Problem& problem, const problem::Solution& solution) {
    problem::ShortestPaths paths(problem);
    SelfCheck check;
    check.asJson = evaluate::evaluateSolution(problem, paths, solution);
    check.asText = evaluate::evaluateSolution(problem, paths, asText(solution));
    check.faults = faultsOf(check.asJson);
    check.textFaults = faultsOf(check.asText);
    return check;
}

} // namespace lrp::solve
