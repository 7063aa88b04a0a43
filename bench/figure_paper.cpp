// Drawing the largest city (10 x 10 blocks, 441 nodes) as a paper figure
// with 20 of a solver's routes, to SVG and to PDF: layout, drawing and the
// file's bytes in memory. The routes' checking is done once, outside.
#include "evaluate/solution_check.hpp"
#include "figure/figure_output.hpp"
#include "files/instance_loader.hpp"
#include "render/qt_canvas.hpp"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace lrp;

// The README's figure: seed 123456833 with every block cut, and the
// solution `lrpcity-cli solve --iterations 200 --seed 1` wrote for it.
const std::string kFigures = std::string(LRPCITY_SOURCE_DIR) + "/docs/figures/";
const SliderPositions kAllCut{20, 20, 20, 20, 20, 10, 10, 10};
constexpr int kRoutes = 20;

struct LargestFigure {
    LoadedInstance city = loadInstanceFile(kFigures + "largest.dat", kAllCut);
    std::unique_ptr<figure::FigureScene> scene;

    LargestFigure() {
        evaluate::ReadSolution read = evaluate::readSolution(kFigures + "largest.txt");
        read.solution.routes.resize(std::min<size_t>(read.solution.routes.size(), kRoutes));
        read.findings.clear(); // about the routes left out
        const auto checked =
            evaluate::checkReadSolution(problem::buildProblem(*city.store), std::move(read));
        scene = std::make_unique<figure::FigureScene>(
            figure::FigureScene{*city.store, figure::checkedRoutes(checked)});
    }
};

LargestFigure& largestFigure() {
    static LargestFigure figure; // built once for all the benchmarks
    return figure;
}

void paperFigure(benchmark::State& state, VectorFormat format) {
    const LargestFigure& figure = largestFigure();
    figure::FigureOptions options;
    options.title = "The largest city";
    size_t bytes = 0;
    for (auto _ : state) {
        const figure::VectorFigure drawn = figure::vectorFigure(*figure.scene, options, format);
        bytes = drawn.bytes.size();
        benchmark::DoNotOptimize(drawn.bytes.data());
    }
    state.counters["routes"] = static_cast<double>(figure.scene->routes.size());
    state.counters["kB"] = static_cast<double>(bytes) / 1000;
}

void BM_PaperFigureSvg(benchmark::State& s) {
    paperFigure(s, VectorFormat::Svg);
}
void BM_PaperFigurePdf(benchmark::State& s) {
    paperFigure(s, VectorFormat::Pdf);
}
BENCHMARK(BM_PaperFigureSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaperFigurePdf)->Unit(benchmark::kMillisecond);

void BM_PaperFigureRaster300Dpi(benchmark::State& state) {
    const LargestFigure& figure = largestFigure();
    for (auto _ : state) {
        const QImage image = figure::rasterFigure(*figure.scene, {});
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaperFigureRaster300Dpi)->Unit(benchmark::kMillisecond);

} // namespace

// The font engine needs a Qt application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
