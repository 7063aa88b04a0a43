// The solver on the first instance of the series and on the largest city
// (10 x 10 blocks, every cut slider at 20): the shortest paths, the lower
// bound, the first plan, and fixed numbers of search rounds.
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "solve/lower_bound.hpp"
#include "solve/problem_view.hpp"
#include "solve/search.hpp"
#include "solve/shortest_paths.hpp"
#include "solve/solver.hpp"

#include <benchmark/benchmark.h>

namespace lrp::solve {
namespace {

constexpr int32_t kFirstSeed = 123456790;
constexpr int32_t kLargestSeed = 123456833;
const SliderPositions kLargestSliders{20, 20, 20, 20, 20, 10, 10, 10};

problem::Problem problemOf(int32_t seed, const SliderPositions& sliders) {
    return problem::buildProblem(*rebuildInstance(seed, sliders).store);
}

const problem::Problem& largest() {
    static const problem::Problem problem = problemOf(kLargestSeed, kLargestSliders);
    return problem;
}

const problem::Problem& first() {
    static const problem::Problem problem = problemOf(kFirstSeed, kDefaultSliders);
    return problem;
}

void BM_ShortestPathsLargest(benchmark::State& state) {
    const RoutingProblem view = routingProblemOf(largest(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ShortestPaths(view));
}
BENCHMARK(BM_ShortestPathsLargest)->Unit(benchmark::kMillisecond);

void BM_LowerBoundLargest(benchmark::State& state) {
    const RoutingProblem view = routingProblemOf(largest(), {});
    const ShortestPaths paths(view);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeLowerBound(view, paths));
}
BENCHMARK(BM_LowerBoundLargest)->Unit(benchmark::kMillisecond);

// Everything `solve` does but reading and writing files, for `rounds` rounds.
void solveRounds(benchmark::State& state, const problem::Problem& problem) {
    SolveSettings settings;
    settings.search.rounds = state.range(0);
    problem::Cents cost = 0;
    for (auto _ : state)
        cost = solveProblem(problem, settings).driven.cost();
    state.counters["cost"] = problem::centsAsDouble(cost);
}

void BM_SolveFirst(benchmark::State& state) {
    solveRounds(state, first());
}
BENCHMARK(BM_SolveFirst)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SolveLargest(benchmark::State& state) {
    solveRounds(state, largest());
}
BENCHMARK(BM_SolveLargest)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace lrp::solve
