#include "solve/solver.hpp"

#include "solve/problem_view.hpp"
#include "solve/shortest_paths.hpp"

#include <limits>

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
    SearchClock clock;
    RoutingProblem view = routingProblemOf(problem, settings.depots);
    if (!settings.textLimits) {
        view.maxRoutes = std::numeric_limits<int>::max() / 2;
        view.maxRouteNodes = std::numeric_limits<int>::max() / 2;
    }
    SolveOutcome outcome;
    outcome.parameters = settings.search.parameters;
    const ShortestPaths paths(view);
    RelaxationLimits limits;
    limits.nodes = settings.search.parameters.boundNodes;
    Relaxation relaxation(view, fewestRoutes(view), limits);
    if (settings.knownBound) relaxation.preset(settings.knownBound->relaxation);
    // The relaxation is solved in a child process: its CPU time is the search's.
    clock.chargeAlso(&relaxation.childCpuSeconds());
    if (!view.depots.empty()) {
        const SearchResult result = runSearch(view, paths, settings.search, clock, &relaxation);
        outcome.effort = result.effort;
        if (result.found) {
            outcome.found = true;
            outcome.driven = driveRoutes(view, paths, result.routes);
            outcome.solution = solutionOf(view, outcome.driven);
        }
    }
    if (settings.knownBound) {
        outcome.bound = settings.knownBound->bound;
        outcome.relaxation = settings.knownBound->relaxation;
        return outcome;
    }
    const double start = threadCpuSeconds();
    outcome.bound = computeLowerBound(view, paths, &relaxation);
    outcome.boundCpuSeconds = threadCpuSeconds() - start + relaxation.childCpuSeconds();
    outcome.relaxation = relaxation.result();
    return outcome;
}

} // namespace lrp::solve
