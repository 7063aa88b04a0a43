// Checking the largest solution the route text holds (50 routes of 441
// nodes) on the largest city, from the file to the printed report, with
// every shortest-path search started cold.
#include "evaluate/report.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/instance_loader.hpp"
#include "generator/seeds.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace lrp {
namespace {

const SliderPositions kLargestSliders{20, 20, 20, 20, 20, 10, 10, 10};

// 50 routes, each from a depot's node back to it through 439 nodes: drawn at
// random (nearly every leg completed by a shortest path), or walked along
// the arcs (none completed).
problem::Solution largestSolution(const problem::Problem& problem, bool alongArcs) {
    std::mt19937 random(2024);
    problem::Solution solution;
    for (int r = 0; r < 50; ++r) {
        const int depotNode = problem.depots[r % problem.depots.size()].node;
        problem::Route route{0, {depotNode}, std::nullopt};
        while (route.nodes.size() < 440) {
            const std::vector<int>& out = problem.outArcs[route.nodes.back()];
            route.nodes.push_back(alongArcs ? problem.arcs[out[random() % out.size()]].to
                                            : 1 + static_cast<int>(random() % problem.nodeCount));
        }
        route.nodes.push_back(depotNode);
        solution.routes.push_back(std::move(route));
    }
    return solution;
}

void evaluateLargest(benchmark::State& state, bool alongArcs) {
    const LoadedInstance city = rebuildInstance(seeds::kTenByTenBlocks, kLargestSliders);
    const problem::Problem problem = problem::buildProblem(*city.store);
    const std::string path = "/tmp/lrpcity_bench_solution.txt";
    std::ofstream(path, std::ios::binary)
        << problem::formatSolutionText(largestSolution(problem, alongArcs));
    std::size_t completed = 0;
    for (auto _ : state) {
        const evaluate::ReadSolution read = evaluate::readSolution(path);
        problem::ShortestPaths paths(problem);
        const evaluate::Evaluation evaluation =
            evaluate::evaluateSolution(problem, paths, read.solution, read.findings);
        benchmark::DoNotOptimize(evaluate::formatEvaluationText(problem, evaluation));
        completed = 0;
        for (const auto& route : evaluation.routes)
            completed += route.legsCompleted;
    }
    std::remove(path.c_str());
    state.counters["nodes"] = problem.nodeCount;
    state.counters["legs_completed"] = static_cast<double>(completed);
}

void BM_EvaluateLargestRandomNodes(benchmark::State& state) {
    evaluateLargest(state, false);
}
BENCHMARK(BM_EvaluateLargestRandomNodes)->Unit(benchmark::kMillisecond);

void BM_EvaluateLargestWalks(benchmark::State& state) {
    evaluateLargest(state, true);
}
BENCHMARK(BM_EvaluateLargestWalks)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lrp
