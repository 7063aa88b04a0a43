// Export speed on the largest city (441 nodes): each format's text, and the
// body check a command runs on that city's instance file.
#include "export/formats.hpp"
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>

namespace lrp::exporting {
namespace {

// Passed both to the rebuild and to tablesOf, and the two must agree for the tables to describe
// the city they come from.
const SliderPositions kLargestSliders{20, 20, 20, 20, 20, 10, 10, 10};

// Builds the city on the first call and returns the same object afterwards, so the benchmarks
// share one city.
const LoadedInstance& largest() {
    static const LoadedInstance city = rebuildInstance(123456833, kLargestSliders);
    return city;
}

// Calls largest() while its own static is being built, so the city is finished first and destroyed
// after the tables.
const InstanceTables& largestTables() {
    static const InstanceTables tables =
        tablesOf(*largest().store, largest().seed, kLargestSliders, largest().totals);
    return tables;
}

// Times the step from store to tables alone. The format benchmarks below start from the shared
// tables, so their figures leave this step out of each iteration.
void BM_Tables(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tablesOf(*largest().store, largest().seed, kLargestSliders, largest().totals));
}
BENCHMARK(BM_Tables)->Unit(benchmark::kMillisecond);

// DoNotOptimize keeps the compiler from dropping a text that nothing reads; the other benchmarks
// rely on it too.
void BM_Json(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(jsonText(largestTables()));
}
BENCHMARK(BM_Json)->Unit(benchmark::kMillisecond);

void BM_Nearp(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nearpText(largestTables(), {"largest", 1, {}}));
}
BENCHMARK(BM_Nearp)->Unit(benchmark::kMillisecond);

void BM_GraphMl(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(graphmlText(largestTables(), {}));
}
BENCHMARK(BM_GraphMl)->Unit(benchmark::kMillisecond);

void BM_GeoJson(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(geojsonText(largestTables(), {0, 0, 1}));
}
BENCHMARK(BM_GeoJson)->Unit(benchmark::kMillisecond);

void BM_Csv(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(csvFiles(largestTables()));
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);

// The comparison alone: the rebuild it follows is the generation benchmark.
void BM_BodyCheck(benchmark::State& state) {
    const std::string path = "/tmp/lrpcity_bench_largest.dat";
    // Written once, before the timed loop, from the same store and seed the check compares with,
    // so there is no difference at which the comparison could end early.
    WriteInstanceFile(*largest().store, largest().seed, path);
    for (auto _ : state)
        benchmark::DoNotOptimize(findBodyDifference(path, *largest().store, largest().seed));
    std::remove(path.c_str());
}
BENCHMARK(BM_BodyCheck)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lrp::exporting
