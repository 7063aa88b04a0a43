// Instances per second written to disk with their manifest rows, default
// sliders, 1 and 2 jobs: wall-clock time, since the work is spread over
// threads. Each iteration builds a fresh set of 2,000 instances of the
// series; the folder is emptied outside the timing.
#include "sets/set_builder.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>

namespace {

constexpr int32_t kInstances = 2000;

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lrpcity-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void buildSets(benchmark::State& state, bool durable) {
    const std::filesystem::path root = scratchFolder();
    lrp::sets::SetRequest request;
    request.seeds = lrp::sets::SeedSequence::series(1, kInstances);
    request.jobs = static_cast<int>(state.range(0));
    request.durable = durable;
    int64_t round = 0;
    for (auto _ : state) {
        request.folder = (root / std::to_string(round++)).string();
        const lrp::sets::SetResult result = lrp::sets::buildSet(request);
        benchmark::DoNotOptimize(result.manifest.rows.data());
        state.PauseTiming();
        std::filesystem::remove_all(request.folder);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
    state.SetItemsProcessed(state.iterations() * kInstances);
}

// Files left in the page cache, as a set is between its writes and its sync.
void BM_BuildSet(benchmark::State& state) {
    buildSets(state, false);
}
BENCHMARK(BM_BuildSet)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same, with the sync before and after the manifest: what it costs
// depends on the disk.
void BM_BuildSetDurable(benchmark::State& state) {
    buildSets(state, true);
}
BENCHMARK(BM_BuildSetDurable)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
