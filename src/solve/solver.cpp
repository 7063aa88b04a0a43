#include "solve/solver.hpp"

#include "solve/problem_view.hpp"
#include "solve/shortest_paths.hpp"

#include <functional>
#include <limits>
#include <optional>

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
    // The bound ignores the route text's limits, so one relaxation serves the
    // search's start and the bound, whichever limits the search keeps.
    const BoundSettings bounding = boundSettingsOf(settings);
    RelaxationControl control;
    control.stopRequest = settings.search.stopRequest;
    control.poll = settings.search.waiting;
    Relaxation relaxation(view, fewestRoutes(view), bounding.relaxation, control);
    if (settings.knownBound) relaxation.preset(settings.knownBound->relaxation);
    // The relaxation is solved in a child process: its CPU time is the search's.
    clock.chargeAlso(&relaxation.childCpuSeconds());
    // The separate bounds, computed when the search first asks whether its
    // best plan is optimal, and kept for the bound reported.
    std::optional<LowerBound> separate;
    double separateCpuSeconds = 0;
    const auto separateBound = [&]() -> const LowerBound& {
        if (!separate) {
            const double start = threadCpuSeconds();
            separate = separateLowerBound(view, paths);
            separateCpuSeconds = threadCpuSeconds() - start;
        }
        return *separate;
    };
    // A known bound comes from a file, whose own digest proves only that it
    // was not damaged: before it ends the search as optimal, the relaxation
    // is solved here and the bound it gives takes the known one's place.
    std::optional<Relaxation> recomputed;
    const auto recompute = [&] {
        recomputed.emplace(view, fewestRoutes(view), bounding.relaxation, control);
        relaxation.preset(recomputed->result());
    };
    const std::function<bool(Cents)> atBound = [&](Cents cost) {
        const auto reached = [&] {
            return strongerBound(separateBound(), relaxation.resultSoFar()).reachedBy(cost);
        };
        if (!reached()) return false;
        if (!settings.knownBound || recomputed) return true;
        recompute();
        return reached();
    };
    if (!view.depots.empty()) {
        const SearchResult result =
            runSearch(view, paths, settings.search, clock, &relaxation, atBound);
        outcome.effort = result.effort;
        if (result.found) {
            outcome.found = true;
            outcome.driven = driveRoutes(view, paths, result.routes);
            outcome.solution = solutionOf(view, outcome.driven);
        }
    }
    if (settings.knownBound && !recomputed) {
        outcome.bound = settings.knownBound->bound;
        outcome.relaxation = settings.knownBound->relaxation;
        return outcome;
    }
    const LowerBound& own = separateBound();
    const ComputedBound computed = finishLowerBound(
        view, paths, recomputed ? *recomputed : relaxation, &own, separateCpuSeconds);
    outcome.bound = computed.bound;
    outcome.boundCpuSeconds = computed.cpuSeconds;
    outcome.boundWarning = computed.warning;
    outcome.boundComplete = computed.complete;
    outcome.relaxation = computed.relaxation;
    if (settings.knownBound) {
        // What was computed again is the relaxation: the known bound holds
        // when it gives the same, and the bound is then the known one, or
        // one recorded from elsewhere that lies above it.
        const LowerBound& known = settings.knownBound->bound;
        const bool sameRelaxation =
            computed.bound.proven == strongerBound(own, settings.knownBound->relaxation).proven;
        const bool recorded =
            known.source == BoundSource::Recorded && known.proven > computed.bound.proven;
        const bool holds = sameRelaxation && (recorded || known.proven == computed.bound.proven);
        outcome.knownBound = holds ? SolveOutcome::Known::Confirmed : SolveOutcome::Known::Refuted;
        if (recorded && holds) outcome.bound = known;
    }
    return outcome;
}

BoundSettings boundSettingsOf(const SolveSettings& settings) {
    BoundSettings bound;
    bound.depots = settings.depots;
    bound.relaxation.nodes = settings.search.parameters.boundNodes;
    return bound;
}

} // namespace lrp::solve
