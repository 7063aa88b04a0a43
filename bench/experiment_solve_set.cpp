// Instances solved per second by a set run: 100 default instances (seeds
// 1..100), one round of search each (`solve SET --iterations 1`), 1 and 2
// jobs, wall-clock time, since the work is spread over threads. Each
// iteration solves the whole set into an empty results folder, the plans
// and the results written (not synced); the folder is emptied outside the
// timing. The CPU time per instance is reported too.
#include "experiment/set_solve.hpp"
#include "sets/set_builder.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace {

constexpr int32_t kInstances = 100;

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lrpcity-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void BM_SolveSet(benchmark::State& state) {
    const std::filesystem::path root = scratchFolder();
    lrp::sets::SetRequest set;
    set.seeds = lrp::sets::SeedSequence::range(1, kInstances);
    set.folder = (root / "set").string();
    set.jobs = 2;
    set.durable = false;
    lrp::sets::buildSet(set);

    lrp::experiment::SetSolveRequest request;
    request.setFolder = set.folder;
    request.settings.iterations = 1;
    request.jobs = static_cast<int>(state.range(0));
    request.durable = false;
    double cpuSeconds = 0;
    int64_t round = 0;
    for (auto _ : state) {
        request.outputFolder = (root / std::to_string(round++)).string();
        const lrp::experiment::SetSolveResult result = lrp::experiment::solveSet(request);
        if (result.solved != kInstances) state.SkipWithError("an instance went unsolved");
        state.PauseTiming();
        for (const lrp::experiment::ResultRow& row : result.results.rows)
            cpuSeconds += row.number("cpu_seconds").value_or(0);
        std::filesystem::remove_all(request.outputFolder);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
    state.SetItemsProcessed(state.iterations() * kInstances);
    state.counters["search_cpu_ms_per_instance"] =
        1000 * cpuSeconds / static_cast<double>(state.iterations() * kInstances);
}
BENCHMARK(BM_SolveSet)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
