#include "solve/solver.hpp"

#include "solve/problem_view.hpp"
#include "solve/shortest_paths.hpp"

namespace lrp::solve {
namespace {

problem::Solution solutionOf(const RoutingProblem& view, const DrivenSolution& driven) {
    problem::Solution solution;
    for (const DrivenRoute& route : driven.routes) {
        problem::Route out;
        out.depot = view.depots[static_cast<std::size_t>(route.depot)].number;
        out.nodes = route.nodes;
        problem::ServedTasks served;
        for (int t : route.servedNodes)
            served.nodes.push_back(view.tasks[static_cast<std::size_t>(t)].from);
        for (int t : route.servedSides) {
            const Task& side = view.tasks[static_cast<std::size_t>(t)];
            served.sides.push_back({side.from, side.to});
        }
        out.served = std::move(served);
        solution.routes.push_back(std::move(out));
    }
    return solution;
}

} // namespace

SolveOutcome solveProblem(const problem::Problem& problem, const SolveSettings& settings) {
    const SearchClock clock;
    const RoutingProblem view = routingProblemOf(problem, settings.depots);
    SolveOutcome outcome;
    outcome.parameters = settings.search.parameters;
    const auto addBound = [&] {
        const double start = threadCpuSeconds();
        outcome.bound = computeLowerBound(view);
        outcome.boundCpuSeconds = threadCpuSeconds() - start;
    };
    if (view.depots.empty()) {
        addBound();
        return outcome;
    }
    const ShortestPaths paths(view);
    const SearchResult result = runSearch(view, paths, settings.search, clock);
    outcome.effort = result.effort;
    if (result.found) {
        outcome.found = true;
        outcome.driven = driveRoutes(view, paths, result.routes);
        outcome.solution = solutionOf(view, outcome.driven);
    }
    addBound();
    return outcome;
}

} // namespace lrp::solve
