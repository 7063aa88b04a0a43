// Redrawing the largest city (10 x 10 blocks, 441 nodes) with its data
// labels, and encoding the picture as JPEG and BMP.
#include "generator/pipeline.hpp"
#include "generator/seeds.hpp"
#include "model/overlay_tables.hpp"
#include "render/drawings.hpp"
#include "render/picture_export.hpp"
#include "render/qt_canvas.hpp"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace lrp;

// Sliders 1 to 4 at 20 cut every block: every grid position is a node.
const SliderPositions kAllCut{20, 20, 20, 20, 20, 10, 10, 10};

// The member initialisers run before the constructor body, so the store and view already exist
// when the city is generated into them. The sector tables stay as default-constructed.
struct LargestCity {
    std::unique_ptr<Store> store = Store::create();
    std::unique_ptr<ViewState> view = std::make_unique<ViewState>();
    SectorTables sectors;

    LargestCity() {
        RandomSource random(seeds::kTenByTenBlocks);
        GenerateInstance(*store, random, parametersFromSliders(kAllCut));
        view->GraphSource = InstanceSource::New;
        view->showData = true;
    }
};

// The first benchmark to run triggers the generation, before its timed loop starts, so no
// measurement includes it.
LargestCity& largestCity() {
    static LargestCity city; // generated once for all the benchmarks
    return city;
}

// The view is shared by all the benchmarks, so zoom and labels are both set on each call;
// otherwise a run would inherit the settings of the one before.
void drawInstance(benchmark::State& state, const std::string& zoom, bool labels) {
    LargestCity& city = largestCity();
    city.view->zoomText = zoom;
    city.view->showData = labels;
    QtCanvas canvas;
    for (auto _ : state) {
        DrawInstance(canvas, *city.store, city.sectors, *city.view);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["nodes"] = city.store->NbNodes;
    state.counters["arcs"] = city.store->NbArcs;
    state.counters["width"] = canvas.width();
}

void BM_DrawInstanceZoom1Labels(benchmark::State& s) {
    drawInstance(s, "1", true);
}
void BM_DrawInstanceZoom1(benchmark::State& s) {
    drawInstance(s, "1", false);
}
void BM_DrawInstanceZoom4Labels(benchmark::State& s) {
    drawInstance(s, "4", true);
}
BENCHMARK(BM_DrawInstanceZoom1Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawInstanceZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawInstanceZoom4Labels)->Unit(benchmark::kMillisecond)->Iterations(5);

// Memory-backed when possible, so the figures are the encoders' and not the disk's.
std::string scratchPicture(const char* name) {
    const std::filesystem::path shm = "/dev/shm";
    const auto folder = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    return (folder / name).string();
}

// The encoder is a template argument, so one body serves both formats. The city is drawn once
// before the loop, which leaves only the encoding and writing timed.
template <void (*Write)(const QImage&, const std::string&)>
void encodePicture(benchmark::State& state, const std::string& zoom, const char* name) {
    LargestCity& city = largestCity();
    city.view->zoomText = zoom;
    city.view->showData = true;
    QtCanvas canvas;
    DrawInstance(canvas, *city.store, city.sectors, *city.view);
    const std::string path = scratchPicture(name);
    for (auto _ : state)
        Write(canvas.image(), path);
    std::filesystem::remove(path);
    // Widening the first factor makes the product 64-bit: 50,000 x 50,000 pixels is 2,500,000,000,
    // beyond a 32-bit int.
    const int64_t pixels = int64_t{canvas.width()} * canvas.height();
    state.SetItemsProcessed(state.iterations() * pixels); // items/s = pixels/s
    // This flag multiplies the value by the iteration count and divides by the measured time: 8
    // megapixels encoded 10 times in 2 seconds gives 40.
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WriteJpegZoom1(benchmark::State& s) {
    encodePicture<writeJpeg>(s, "1", "bench.jpg");
}
void BM_WriteJpegZoom4(benchmark::State& s) {
    encodePicture<writeJpeg>(s, "4", "bench4.jpg");
}
void BM_WriteBmpZoom1(benchmark::State& s) {
    encodePicture<writeBmp>(s, "1", "bench.bmp");
}
BENCHMARK(BM_WriteJpegZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJpegZoom4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteBmpZoom1)->Unit(benchmark::kMillisecond);

} // namespace

// The font engine needs a Qt application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    // Qt picks its platform when the application is constructed, so this must come first. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so the benchmark flags remain for the library. Qt keeps a
    // reference to this count, so it must outlive the application.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    loadBundledFonts();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; anything left over ends the run with exit code 1
    // before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
