// The solver on the first instance of the series and on the largest city
// (10 x 10 blocks, every cut slider at 20): the shortest paths, the lower
// bounds, pricing moves, one descent, and fixed numbers of search rounds.
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "solve/construction.hpp"
#include "solve/local_search.hpp"
#include "solve/lower_bound.hpp"
#include "solve/move_registry.hpp"
#include "solve/problem_view.hpp"
#include "solve/random_stream.hpp"
#include "solve/relaxation_bound.hpp"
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

// The largest city's view, paths and first plan (split giant tour), built once.
struct LargestPlan {
    RoutingProblem view = routingProblemOf(largest(), {});
    ShortestPaths paths{view};
    Neighbourhood neighbourhood = buildNeighbourhood(view, paths, 20);
    RouteSet plan{view, paths};
    LargestPlan() {
        splitTour(plan, giantTour(view, paths, view.depots[0].node, nullptr),
                  std::vector<char>(view.depots.size(), 1));
    }
};

const LargestPlan& largestPlan() {
    static const LargestPlan plan;
    return plan;
}

void BM_ShortestPathsLargest(benchmark::State& state) {
    const RoutingProblem view = routingProblemOf(largest(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ShortestPaths(view));
}
BENCHMARK(BM_ShortestPathsLargest)->Unit(benchmark::kMillisecond);

// The three separate bounds only.
void BM_SeparateBoundLargest(benchmark::State& state) {
    const LargestPlan& p = largestPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeLowerBound(p.view, p.paths, {0, 0}));
}
BENCHMARK(BM_SeparateBoundLargest)->Unit(benchmark::kMillisecond);

// With the relaxation solved by CBC.
void BM_LowerBoundLargest(benchmark::State& state) {
    const LargestPlan& p = largestPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(computeLowerBound(p.view, p.paths));
}
BENCHMARK(BM_LowerBoundLargest)->Unit(benchmark::kMillisecond)->Iterations(3);

// The relaxation alone, timed by its helper process's CPU seconds (the CPU
// column above cannot see a child process); `bound_nodes` as the argument,
// and whether CBC searched it (else the small programs' own search).
void relaxationCpu(benchmark::State& state, const problem::Problem& problem) {
    const RoutingProblem view = routingProblemOf(problem, {});
    const int minRoutes = fewestRoutes(view);
    bool byCbc = false;
    for (auto _ : state) {
        double seconds = 0;
        const std::optional<RelaxationBound> bound =
            solveRelaxation(view, minRoutes, RelaxationLimits{state.range(0), 60}, &seconds);
        byCbc = bound && bound->byCbc;
        state.SetIterationTime(seconds);
    }
    state.counters["cbc"] = byCbc ? 1 : 0;
}

void BM_RelaxationFirst(benchmark::State& state) {
    relaxationCpu(state, first());
}
BENCHMARK(BM_RelaxationFirst)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RelaxationLargest(benchmark::State& state) {
    relaxationCpu(state, largest());
}
BENCHMARK(BM_RelaxationLargest)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Each operator priced at every task and each of its neighbours (the
// descent's pattern), on the first plan; one iteration is one such sweep.
void BM_PriceSweepLargest(benchmark::State& state) {
    const LargestPlan& p = largestPlan();
    const OperatorList operators = standardOperators();
    const MoveOperator& op = *operators[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(op.name()));
    OperatorStats stats;
    Move move;
    const int tasks = static_cast<int>(p.view.tasks.size());
    for (auto _ : state) {
        for (int u = 0; u < tasks; ++u) {
            if (op.anchor() == AnchorKind::TaskPair) {
                for (int v : p.neighbourhood.next[static_cast<std::size_t>(u)])
                    benchmark::DoNotOptimize(op.price(p.plan, {u, v}, 0, move, stats));
            } else if (op.anchor() == AnchorKind::Task) {
                benchmark::DoNotOptimize(op.price(p.plan, {u, -1}, 0, move, stats));
            } else if (u < static_cast<int>(p.plan.routes.size())) {
                benchmark::DoNotOptimize(op.price(p.plan, {u, -1}, 0, move, stats));
            }
        }
    }
    state.counters["priced"] =
        benchmark::Counter(static_cast<double>(stats.tried), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PriceSweepLargest)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One descent from the first plan to its local optimum.
void BM_DescentLargest(benchmark::State& state) {
    const LargestPlan& p = largestPlan();
    for (auto _ : state) {
        LocalSearch search(p.neighbourhood, standardOperators(), false);
        RouteSet set = p.plan;
        RandomStream random(1);
        search.descend(set, random);
        benchmark::DoNotOptimize(set.cost());
    }
}
BENCHMARK(BM_DescentLargest)->Unit(benchmark::kMillisecond)->Iterations(3);

// Everything `solve` does but reading and writing files and the lower
// bound's relaxation, for `rounds` rounds.
void solveRounds(benchmark::State& state, const problem::Problem& problem) {
    SolveSettings settings;
    settings.search.rounds = state.range(0);
    settings.search.parameters.boundNodes = 0;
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
