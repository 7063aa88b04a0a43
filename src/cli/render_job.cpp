#include "cli/render_job.hpp"

#include "cli/headless_gui.hpp"
#include "evaluate/drawing_warnings.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/file_names.hpp"
#include "files/instance_loader.hpp"
#include "files/overlay_files.hpp"
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "render/drawings.hpp"
#include "render/picture_export.hpp"
#include "render/qt_canvas.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>

namespace lrp::cli {
namespace {

std::string lowerCaseExtension(const std::string& path) {
    const std::string name = fileNamePart(path);
    std::string extension = name.substr(stripExtension(name).size());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

void writePicture(const QImage& image, const RenderJob& job) {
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
    }
}

// Routes through nodes the instance lacks, or along legs no arc runs, are
// still drawn, but never silently.
void warnAboutRoutes(const Store& store, const SolutionTables& solution) {
    const auto lines = evaluate::drawingWarnings(problem::buildProblem(store),
                                                 evaluate::solutionFromTables(solution));
    for (const std::string& line : lines)
        std::cerr << "lrpcity-cli render: " << line << '\n';
}

} // namespace

PictureFormat pictureFormatOf(const std::string& outputPath) {
    const std::string extension = lowerCaseExtension(outputPath);
    if (extension == ".bmp") return PictureFormat::Bmp;
    if (extension == ".jpg" || extension == ".jpeg") return PictureFormat::Jpeg;
    if (extension == ".png") return PictureFormat::Png;
    throw CLI::ValidationError("--output", "the picture's extension must be .bmp, .jpg, .jpeg "
                                           "or .png, got '" +
                                               outputPath + "'");
}

RenderedSize runRenderJob(const RenderJob& job) {
    auto sectors = std::make_unique<SectorTables>();
    if (!job.sectorsPath.empty()) ReadSectorsFile(*sectors, job.sectorsPath);
    auto solution = std::make_unique<SolutionTables>();
    if (!job.solutionPath.empty()) ReadSolutionFile(*solution, job.solutionPath);

    const LoadedInstance loaded = loadInstanceFile(
        job.instancePath, job.sliders, job.checkBody ? BodyCheck::Refuse : BodyCheck::Skip);
    const Store& store = *loaded.store;
    if (!job.solutionPath.empty()) warnAboutRoutes(store, *solution);

    auto view = std::make_unique<ViewState>();
    view->zoomText = job.zoomText;
    view->NodeRadius = job.nodeRadius;
    view->showData = job.showData;
    view->GraphSource = kGraphSourceNew;
    view->SectorsFile = job.sectorsPath; // the redraw draws loaded sectors last
    const HeadlessGui gui;
    QtCanvas canvas;
    DrawInstance(canvas, store, *sectors, *view);
    if (!job.solutionPath.empty()) DrawSolution(canvas, store, *solution, *view);
    writePicture(canvas.image(), job);
    return {canvas.width(), canvas.height()};
}

} // namespace lrp::cli
