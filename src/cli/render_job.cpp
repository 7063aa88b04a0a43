#include "cli/render_job.hpp"

#include "cli/instance_input.hpp"

#include "sets/set_files.hpp"

#include "evaluate/drawing_warnings.hpp"
#include "evaluate/solution_check.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/solution_forms.hpp"
#include "files/file_names.hpp"
#include "files/instance_loader.hpp"
#include "files/overlay_files.hpp"
#include "model/errors.hpp"
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "picture/headless_gui.hpp"
#include "render/palettes.hpp"
#include "source/instance_source.hpp"

#include <memory>
#include <optional>
#include <ostream>

namespace lrp::cli {
namespace {

// Routes through nodes the instance lacks, or along legs no arc runs, are
// still drawn, but never silently.
void warnAboutRoutes(const problem::Problem& problem, const problem::Solution& solution,
                     const std::string& solutionPath, std::ostream& warnings) {
    const auto lines = evaluate::drawingWarnings(problem, solution);
    for (const std::string& line : lines)
        warnings << "lrpcity-cli render: warning: " << solutionPath << ": " << line << '\n';
}

// Every input read and the instance loaded: what a drawing needs.
struct Scene {
    source::SourceInstance instance;
    std::unique_ptr<SolutionTables> solution = std::make_unique<SolutionTables>(); // the window's
    evaluate::ReadSolution routes; // as `evaluate` reads it (paper style)
    std::unique_ptr<SectorTables> sectors = std::make_unique<SectorTables>();
    int32_t seed = 0;
};

// A figure reads the solution as `evaluate` does (header hints included);
// the window's look draws route text as "Read Sol." reads it.
void readRoutes(Scene& scene, const RenderJob& job) {
    if (job.style == RenderStyle::Paper || job.format == PictureFormat::Html ||
        evaluate::isJsonSolutionPath(job.solutionPath)) {
        scene.routes = evaluate::readSolution(job.solutionPath);
        return;
    }
    evaluate::checkRouteTextLineEnds(job.solutionPath);
    ReadSolutionFile(*scene.solution, job.solutionPath);
    scene.routes.solution = evaluate::solutionFromTables(*scene.solution);
}

// The window's look draws streets in pixels of their units, and sectors are
// sets of street sides: neither has a meaning on a complete graph, and a
// picture of one would mislead.
void refuseCityOnly(const RenderJob& job) {
    const bool window = job.style == RenderStyle::Window && job.format != PictureFormat::Html;
    if (window)
        throw InputOutputError::at(job.instancePath,
                                   "a classic benchmark file has no streets to draw in the "
                                   "window's look; use --style paper or an .html view");
    if (!job.sectorsPath.empty())
        throw InputOutputError::at(job.instancePath,
                                   "a classic benchmark file has no street sides for --sectors "
                                   "to colour; leave --sectors out");
}

// Reads the overlays before the instance, so a bad file costs no generation.
std::unique_ptr<Scene> loadScene(const RenderJob& job) {
    auto scene = std::make_unique<Scene>();
    const source::InstanceFormat format =
        job.instanceFormat.value_or(source::detectFormat(job.instancePath));
    if (format == source::InstanceFormat::Classic) refuseCityOnly(job);
    if (!job.sectorsPath.empty()) ReadSectorsFile(*scene->sectors, job.sectorsPath);
    if (job.solutionFound) sets::checkFolderFile(job.solutionPath);
    if (!job.solutionPath.empty()) readRoutes(*scene, job);
    scene->instance =
        source::loadSource(job.instancePath, {format, job.sliders,
                                              job.checkBody ? BodyCheck::Refuse : BodyCheck::Skip});
    return scene;
}

// Where the map's nodes stand: a city's streets, or a benchmark file's points.
figure::FigureScene mapOf(const Scene& scene) {
    const source::SourceInstance& instance = scene.instance;
    return instance.classic ? figure::pointScene(*instance.classic)
                            : figure::cityScene(*instance.city.store);
}

// A drawing fails on the tables' ranges only for what an overlay file asks:
// the message names that file and what in it.
void blameOverlay(RangeError& error, const Scene& scene, const RenderJob& job) {
    if (!job.sectorsPath.empty()) {
        const SectorTables& sectors = *scene.sectors;
        if (sectors.NbSectors > kSectorColorCount) {
            error.setPlace(job.sectorsPath);
            error.setDetail("the file has " + std::to_string(sectors.NbSectors) +
                            " sectors; at most " + std::to_string(kSectorColorCount) +
                            " can be drawn, one colour each");
            return;
        }
        for (int k = 1; k <= sectors.NbSectors; ++k)
            for (int j = 1; j <= sectors.SectorSize[k]; ++j)
                if (sectors.SectorArcs[k][j] > kMaxArc) {
                    error.setPlace(job.sectorsPath);
                    error.setDetail("sector " + std::to_string(k) + " lists arc " +
                                    std::to_string(sectors.SectorArcs[k][j]) +
                                    "; arc numbers go up to " + std::to_string(kMaxArc));
                    return;
                }
    }
    if (job.solutionPath.empty()) return;
    const problem::Solution drawn = job.style == RenderStyle::Window
                                        ? evaluate::solutionFromTables(*scene.solution)
                                        : scene.routes.solution;
    for (std::size_t r = 0; r < drawn.routes.size(); ++r)
        for (const int node : drawn.routes[r].nodes)
            if (node < 0 || node > kMaxNode) {
                error.setPlace(job.solutionPath);
                error.setDetail("route " + std::to_string(r + 1) + " runs through node " +
                                std::to_string(node) + "; a drawing places nodes 0 to " +
                                std::to_string(kMaxNode));
                return;
            }
}

AtLink atLinkOf(const RenderJob& job) {
    return job.outputChosen ? AtLink::Refuse : AtLink::WriteThrough;
}

RenderedSize writeWindowPicture(const Scene& scene, const RenderJob& job) {
    const WindowPictureView view{job.zoomText, job.nodeRadius, job.showData};
    return pictures::writeWindowPicture(*scene.instance.city.store,
                                        job.sectorsPath.empty() ? nullptr : scene.sectors.get(),
                                        job.solutionPath.empty() ? nullptr : scene.solution.get(),
                                        view, job.format, job.outputPath, atLinkOf(job));
}

// The routes with exactly the figures `evaluate` prints for the same files.
RenderedSize writePaperFigure(const Scene& scene, const RenderJob& job) {
    figure::FigureScene figureScene = mapOf(scene);
    if (!job.solutionPath.empty())
        figure::addPlan(figureScene,
                        evaluate::checkReadSolution(scene.instance.problem, scene.routes));
    if (!job.sectorsPath.empty()) figureScene.sectors = scene.sectors.get();
    return pictures::writePaperFigure(figureScene, job.figure, job.format, job.outputPath,
                                      atLinkOf(job));
}

// The view shows the checker's figures, as the paper figure does.
RenderedSize writeHtmlView(const Scene& scene, const RenderJob& job, html::ViewSummary* view) {
    std::optional<evaluate::CheckedSolution> checked;
    if (!job.solutionPath.empty())
        checked = evaluate::checkReadSolution(scene.instance.problem, scene.routes);
    const figure::FigureScene map = mapOf(scene);
    const html::ViewInput input{map, scene.instance.problem, checked ? &*checked : nullptr,
                                systemFileName(job.instancePath), job.figure.title};
    RenderedSize size;
    html::ViewSummary summary = pictures::writeHtmlView(input, job.outputPath, size, atLinkOf(job));
    if (view) *view = std::move(summary);
    return size;
}

} // namespace

PictureFormat pictureFormatOf(const std::string& outputPath) {
    if (const auto format = pictures::pictureFormatOf(outputPath)) return *format;
    throw ArgumentError("--output", std::string("the picture's extension must be ") +
                                        pictures::kPictureExtensions + ", got '" + outputPath +
                                        "'");
}

RenderedSize runRenderJob(const RenderJob& job, std::ostream& warnings, html::ViewSummary* view) {
    const auto scene = loadScene(job);
    if (!job.solutionPath.empty()) {
        // As `evaluate` warns of a plan made for another instance, or of
        // the two forms of a plan found beside the instance that differ.
        const sets::Links links = job.solutionFound ? sets::Links::Refuse : sets::Links::Follow;
        const experiment::InstanceIdentity identity{
            "", scene->instance.city.seed, job.sliders, "", false,
            scene->instance.format == source::InstanceFormat::Classic};
        for (const std::string& warning :
             {experiment::otherInstanceWarning(job.solutionPath, identity, job.instancePath, links),
              job.solutionFound ? experiment::otherFormWarning(
                                      job.solutionPath, scene->routes.solution, "drawn", links)
                                : std::string()})
            if (!warning.empty()) warnings << "lrpcity-cli render: warning: " << warning << '\n';
        warnAboutRoutes(scene->instance.problem, scene->routes.solution, job.solutionPath,
                        warnings);
    }
    if (job.format == PictureFormat::Html) return writeHtmlView(*scene, job, view);
    const pictures::HeadlessGui gui;
    try {
        if (job.style == RenderStyle::Paper) return writePaperFigure(*scene, job);
        return writeWindowPicture(*scene, job);
    } catch (RangeError& error) {
        blameOverlay(error, *scene, job);
        throw;
    }
}

} // namespace lrp::cli
