#include "cli/render_job.hpp"

#include "app/window_picture.hpp"
#include "cli/headless_gui.hpp"
#include "evaluate/drawing_warnings.hpp"
#include "evaluate/solution_check.hpp"
#include "evaluate/solution_reading.hpp"
#include "figure/figure_output.hpp"
#include "files/atomic_write.hpp"
#include "files/file_names.hpp"
#include "files/instance_loader.hpp"
#include "files/overlay_files.hpp"
#include "model/errors.hpp"
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "render/painter_canvas.hpp"
#include "render/picture_export.hpp"
#include "render/qt_canvas.hpp"
#include "render/vector_document.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>

namespace lrp::cli {
namespace {

std::string lowerCaseExtension(const std::string& path) {
    const std::string name = fileNamePart(path);
    std::string extension = name.substr(stripExtension(name).size());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isVector(PictureFormat format) {
    return format == PictureFormat::Svg || format == PictureFormat::Pdf;
}

void writeRaster(const QImage& image, const RenderJob& job) {
    switch (job.format) {
    case PictureFormat::Bmp:
        writeBmp(image, job.outputPath);
        break;
    case PictureFormat::Jpeg:
        writeJpeg(image, job.outputPath);
        break;
    case PictureFormat::Png:
        writePng(image, job.outputPath);
        break;
    case PictureFormat::Svg:
    case PictureFormat::Pdf:
        break;
    }
}

// Routes through nodes the instance lacks, or along legs no arc runs, are
// still drawn, but never silently.
void warnAboutRoutes(const Store& store, const problem::Solution& solution,
                     std::ostream& warnings) {
    const auto lines = evaluate::drawingWarnings(problem::buildProblem(store), solution);
    for (const std::string& line : lines)
        warnings << "lrpcity-cli render: " << line << '\n';
}

// Every input read and the city rebuilt: what a drawing needs.
struct Scene {
    std::unique_ptr<Store> store;
    std::unique_ptr<SolutionTables> solution = std::make_unique<SolutionTables>(); // the window's
    evaluate::ReadSolution routes; // as `evaluate` reads it (paper style)
    std::unique_ptr<SectorTables> sectors = std::make_unique<SectorTables>();
};

// A figure reads the solution as `evaluate` does (header hints included);
// the window's look draws route text as "Read Sol." reads it.
void readRoutes(Scene& scene, const RenderJob& job) {
    if (job.style == RenderStyle::Paper || evaluate::isJsonSolutionPath(job.solutionPath)) {
        scene.routes = evaluate::readSolution(job.solutionPath);
        return;
    }
    ReadSolutionFile(*scene.solution, job.solutionPath);
    scene.routes.solution = evaluate::solutionFromTables(*scene.solution);
}

// Reads the overlays before the instance, so a bad file costs no generation.
std::unique_ptr<Scene> loadScene(const RenderJob& job) {
    auto scene = std::make_unique<Scene>();
    if (!job.sectorsPath.empty()) ReadSectorsFile(*scene->sectors, job.sectorsPath);
    if (!job.solutionPath.empty()) readRoutes(*scene, job);
    LoadedInstance loaded = loadInstanceFile(job.instancePath, job.sliders,
                                             job.checkBody ? BodyCheck::Refuse : BodyCheck::Skip);
    scene->store = std::move(loaded.store);
    return scene;
}

void drawWindowPicture(Canvas& canvas, const Scene& scene, const RenderJob& job) {
    const WindowPictureView fields{job.zoomText, job.nodeRadius, job.showData};
    lrp::drawWindowPicture(canvas, *scene.store,
                           job.sectorsPath.empty() ? nullptr : scene.sectors.get(),
                           job.solutionPath.empty() ? nullptr : scene.solution.get(), fields);
}

VectorFormat vectorFormat(PictureFormat format) {
    return format == PictureFormat::Svg ? VectorFormat::Svg : VectorFormat::Pdf;
}

RenderedSize pixels(int width, int height) {
    return {std::to_string(width) + " x " + std::to_string(height)};
}

RenderedSize writeWindowPicture(const Scene& scene, const RenderJob& job) {
    if (isVector(job.format)) {
        VectorDocument document(vectorFormat(job.format));
        PainterCanvas canvas(document);
        drawWindowPicture(canvas, scene, job);
        writeBytesAtomically(job.outputPath, document.finish());
        return pixels(canvas.width(), canvas.height());
    }
    QtCanvas canvas;
    drawWindowPicture(canvas, scene, job);
    writeRaster(canvas.image(), job);
    return pixels(canvas.width(), canvas.height());
}

std::string points(double value) {
    return QString::number(value, 'f', 1).toStdString();
}

// The routes with exactly the figures `evaluate` prints for the same files.
RenderedSize writePaperFigure(const Scene& scene, const RenderJob& job) {
    figure::FigureScene figureScene{*scene.store, {}, nullptr};
    if (!job.solutionPath.empty())
        figureScene.routes = figure::checkedRoutes(
            evaluate::checkReadSolution(problem::buildProblem(*scene.store), scene.routes));
    if (!job.sectorsPath.empty()) figureScene.sectors = scene.sectors.get();
    if (isVector(job.format)) {
        const figure::VectorFigure drawn =
            figure::vectorFigure(figureScene, job.figure, vectorFormat(job.format));
        writeBytesAtomically(job.outputPath, drawn.bytes);
        return {points(drawn.width) + " x " + points(drawn.height) + " pt"};
    }
    const QImage image = figure::rasterFigure(figureScene, job.figure);
    writeRaster(image, job);
    return pixels(image.width(), image.height());
}

} // namespace

PictureFormat pictureFormatOf(const std::string& outputPath) {
    const std::string extension = lowerCaseExtension(outputPath);
    if (extension == ".bmp") return PictureFormat::Bmp;
    if (extension == ".jpg" || extension == ".jpeg") return PictureFormat::Jpeg;
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".svg") return PictureFormat::Svg;
    if (extension == ".pdf") return PictureFormat::Pdf;
    throw ArgumentError("--output",
                        "the picture's extension must be .bmp, .jpg, .jpeg, .png, .svg or .pdf, "
                        "got '" +
                            outputPath + "'");
}

RenderedSize runRenderJob(const RenderJob& job, std::ostream& warnings) {
    const auto scene = loadScene(job);
    if (!job.solutionPath.empty()) warnAboutRoutes(*scene->store, scene->routes.solution, warnings);
    const HeadlessGui gui;
    if (job.style == RenderStyle::Paper) return writePaperFigure(*scene, job);
    return writeWindowPicture(*scene, job);
}

} // namespace lrp::cli
