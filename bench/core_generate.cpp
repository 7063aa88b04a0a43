// Generation speed: the default instance and the largest one, and the
// orientation stage of the largest against its literal reference.
#include "files/instance_loader.hpp"
#include "generator/jitter_nodes.hpp"
#include "generator/literal_orient_streets.hpp"
#include "generator/orient_streets.hpp"
#include "generator/pipeline.hpp"
#include "generator/seeds.hpp"
#include "generator/street_network.hpp"

#include <benchmark/benchmark.h>

namespace lrp {
namespace {

// Sliders 1 to 5 at 20: every block fully cut, every street tested for one-way.
const SliderPositions kLargestSliders{20, 20, 20, 20, 20, 10, 10, 10};

void generate(benchmark::State& state, uint32_t seed, const SliderPositions& sliders) {
    auto store = Store::create();
    const GenerationParameters params = parametersFromSliders(sliders);
    for (auto _ : state) {
        RandomSource random(seed);
        GenerateInstance(*store, random, params);
        benchmark::DoNotOptimize(store->NbArcs);
    }
    state.counters["nodes"] = store->NbNodes;
    state.counters["arcs"] = store->NbArcs;
}

void BM_GenerateDefault(benchmark::State& state) {
    generate(state, seeds::kFirstNewGraph, kDefaultSliders);
}
BENCHMARK(BM_GenerateDefault)->Unit(benchmark::kMicrosecond);

void BM_GenerateLargest(benchmark::State& state) {
    generate(state, seeds::kTenByTenBlocks, kLargestSliders);
}
BENCHMARK(BM_GenerateLargest)->Unit(benchmark::kMicrosecond);

// The all-or-nothing generation the window and command line use: the same
// plus one copy of the store.
void BM_GenerateLargestAtomically(benchmark::State& state) {
    auto current = Store::create();
    auto scratch = Store::create();
    const GenerationParameters params = parametersFromSliders(kLargestSliders);
    for (auto _ : state) {
        RandomSource random(seeds::kTenByTenBlocks);
        generateInstanceAtomically(current, scratch, random, params);
        benchmark::DoNotOptimize(current->NbArcs);
    }
}
BENCHMARK(BM_GenerateLargestAtomically)->Unit(benchmark::kMicrosecond);

// What every command reading an instance file, and Python's generate(), pay:
// a fresh store (3.8 MB, all zero), then the generation.
void BM_RebuildInstanceDefault(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rebuildInstance(seeds::kFirstNewGraph, kDefaultSliders).totals);
}
BENCHMARK(BM_RebuildInstanceDefault)->Unit(benchmark::kMicrosecond);

void BM_RebuildInstanceLargest(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rebuildInstance(seeds::kTenByTenBlocks, kLargestSliders).totals);
}
BENCHMARK(BM_RebuildInstanceLargest)->Unit(benchmark::kMicrosecond);

// The largest city just before orientation, and the draw state there.
struct Unoriented {
    std::unique_ptr<Store> store = Store::create();
    uint32_t seed = 0;
    Unoriented() {
        RandomSource random(seeds::kTenByTenBlocks);
        BuildStreetNetwork(*store, random, parametersFromSliders(kLargestSliders));
        store->BaseCoord = store->Coord;
        JitterNodes(*store, random);
        seed = random.seed();
    }
};

template <typename Orient> void orientLargest(benchmark::State& state, Orient orient) {
    const Unoriented start;
    auto store = Store::create();
    for (auto _ : state) {
        state.PauseTiming();
        *store = *start.store;
        state.ResumeTiming();
        RandomSource random(start.seed);
        orient(*store, random);
        benchmark::DoNotOptimize(store->Succ);
    }
}

void BM_OrientLargestFast(benchmark::State& state) {
    orientLargest(state, [](Store& s, RandomSource& r) { OrientStreets(s, r, 1.0f); });
}
BENCHMARK(BM_OrientLargestFast)->Unit(benchmark::kMicrosecond);

void BM_OrientLargestLiteral(benchmark::State& state) {
    orientLargest(state,
                  [](Store& s, RandomSource& r) { reference::LiteralOrientStreets(s, r, 1.0f); });
}
BENCHMARK(BM_OrientLargestLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace lrp
