// lrpcity-cli render: rebuilds the instance of a file's seed (or reads a
// classic benchmark file's points), draws it as the window does after "Read
// Graph" or as a figure for print, lays a solution and sectors over it, and
// writes the picture as BMP, JPEG, PNG, SVG or PDF, or the interactive HTML
// view; several instances go into a folder, one picture each.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/option_checks.hpp"
#include "cli/render_batch.hpp"
#include "cli/render_job.hpp"
#include "cli/render_style_options.hpp"
#include "cli/wording.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/atomic_write.hpp"
#include "files/file_names.hpp"
#include "files/io_errors.hpp"
#include "html/html_page.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "render/view_state.hpp"
#include "sets/manifest.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <ostream>

namespace lrp::cli {
namespace {

// Beyond this the picture of a large city outgrows any memory.
constexpr float kMaxZoom = 10;

// The options as typed; checked and converted only once CLI11 is done.
struct RenderArguments {
    InstanceInput instance;
    std::vector<std::string> instancePaths;
    std::string solutionPath;
    std::string sectorsPath;
    bool showData = false;
    std::string zoomText = "1";
    int nodeRadius = 20;
    std::string outputPath;
    std::string formatText;
    StyleArguments style;
    bool force = false;
};

// Throws ArgumentError for a bad argument, before any work.
std::vector<RenderJob> checkedJobs(const RenderArguments& args, const CLI::App& command) {
    RenderJob job;
    job.sliders = parseSliderList(args.instance.slidersText);
    job.instanceFormat = chosenFormat(args.instance);
    job.checkBody = !args.instance.skipBodyCheck;
    job.solutionPath = args.solutionPath;
    job.sectorsPath = args.sectorsPath;
    job.showData = args.showData;
    float zoom = 0;
    try {
        zoom = parseZoomText(args.zoomText);
    } catch (const NumberFormatError&) {
    }
    if (!(zoom > 0 && zoom <= kMaxZoom))
        throw ArgumentError("--zoom", "expected a number above 0 and at most 10 (\"1,5\" or "
                                      "\"1.5\"), got " +
                                          quotedExcerpt(args.zoomText));
    job.zoomText = args.zoomText;
    job.nodeRadius = static_cast<uint16_t>(args.nodeRadius);
    const BatchRequest request{args.instancePaths, args.outputPath, args.formatText,
                               !args.solutionPath.empty(), !args.sectorsPath.empty()};
    const bool html = htmlRequested(request);
    applyStyle(args.style, command, html, job);
    if (html && !args.sectorsPath.empty())
        throw ArgumentError("--sectors", "does not apply to HTML");
    if (!html && job.style == RenderStyle::Window && evaluate::isJsonSolutionPath(job.solutionPath))
        throw CLI::ValidationError("--solution", "a JSON solution is drawn by --style paper; the "
                                                 "window's look reads the route text");
    std::vector<RenderJob> jobs = plannedJobs(request, job);
    // In a folder, every name is the command's own choice.
    const bool folder = writesIntoFolder(request);
    NamedPaths outputs;
    NamedPaths inputs;
    for (const RenderJob& one : jobs) {
        outputs.push_back({"--output", one.outputPath});
        inputs.push_back({"the instance file", one.instancePath});
        inputs.push_back({"the solution file", one.solutionPath});
    }
    if (folder && html) outputs.push_back({"--output", indexPagePath(args.outputPath)});
    inputs.push_back({"the sectors file", args.sectorsPath});
    checkOutputs(folder ? NamedPaths{} : outputs, inputs, args.force,
                 folder ? outputs : NamedPaths{});
    // A folder's figures go into a paper: each one fits a page.
    if (job.style == RenderStyle::Paper && folder && command.count("--max-height-cm") == 0)
        for (RenderJob& each : jobs)
            each.figure.maxHeightCm = figure::kFolderHeightCm;
    return jobs;
}

// Each city with its set's sliders unless --sliders is given; a benchmark
// file has none.
void chooseSliders(std::vector<RenderJob>& jobs, const InstanceInput& instance, std::ostream& err) {
    SliderChoice choice(instance.slidersText, instance.slidersGiven, "render");
    for (RenderJob& job : jobs) {
        InstanceInput input = instance;
        input.path = job.instancePath;
        if (isClassicInput(input)) {
            if (instance.slidersGiven)
                throw ArgumentError("--sliders", job.instancePath +
                                                     " is a classic benchmark file, which has "
                                                     "no sliders; leave them out");
            continue;
        }
        job.sliders = choice.forFile(job.instancePath, err);
    }
}

int runJob(const RenderJob& job, InstanceInput instance, bool batch, CommandRun& run,
           html::ViewSummary* view) {
    instance.path = job.instancePath;
    instance.slidersText = sets::slidersText(job.sliders);
    try {
        const RenderedSize size = runRenderJob(job, run.err, view);
        run.out << job.outputPath << " (" << size.text << ")\n";
        return 0;
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("render", instance, error);
        return 1;
    } catch (const std::exception& failure) {
        // One picture of several: which one was not written, unless the
        // message names it already.
        const auto* error = dynamic_cast<const Error*>(&failure);
        const bool named = error && error->file() == job.outputPath;
        return printFailure(run.err, "render", failure, job.instancePath,
                            named || !batch ? "nothing written" : job.outputPath + " not written");
    }
}

// The folder's index.html links every view written (those that failed are
// left out, and told apart above).
int writeIndexPage(const std::vector<html::ViewSummary>& views, const RenderArguments& args,
                   CommandRun& run) {
    const std::string path = indexPagePath(args.outputPath);
    const std::string title =
        args.style.title.empty() ? "Views of " + args.outputPath : args.style.title;
    try {
        writeBytesAtomically(path, html::indexPage(views, title), AtLink::Refuse);
    } catch (const std::exception& failure) {
        return printFailure(run.err, "render", failure, path, path + " not written");
    }
    run.out << path << " (" << counted(static_cast<long>(views.size()), "view") << ")\n";
    return 0;
}

// Every instance is drawn, whatever befell the others; 1 when any failed.
int runJobs(const std::vector<RenderJob>& jobs, const RenderArguments& args, CommandRun& run) {
    const BatchRequest request{args.instancePaths, args.outputPath, {}, false, false};
    if (writesIntoFolder(request) && makeOutputFolder(run.err, "render", args.outputPath) != 0)
        return 1;
    int status = 0;
    const bool batch = writesIntoFolder(request);
    const bool index = batch && !jobs.empty() && jobs.front().format == PictureFormat::Html;
    std::vector<html::ViewSummary> views;
    for (const RenderJob& job : jobs) {
        html::ViewSummary view;
        const int jobStatus = runJob(job, args.instance, batch, run, &view);
        if (jobStatus == 0 && index) {
            view.file = systemFileName(job.outputPath);
            views.push_back(std::move(view));
        }
        status = std::max(status, jobStatus);
    }
    // A page linking no view would only hide that every one failed.
    if (index && !views.empty()) status = std::max(status, writeIndexPage(views, args, run));
    return status;
}

void addOptions(CLI::App& command, RenderArguments& args) {
    command
        .add_option("instance", args.instancePaths,
                    "Instance files: each one's seed is rebuilt and drawn, or a classic "
                    "benchmark file's points")
        ->required();
    addInstanceOptions(command, args.instance);
    addFormatOption(command, args.instance, "--instance-format");
    command.add_option("--solution", args.solutionPath,
                       "Solution file whose routes are drawn (with several instances, each "
                       "one's solution is the .txt or .json file beside it)");
    command.add_option("--sectors", args.sectorsPath, "Sectors file whose sectors are drawn");
    command.add_flag("--data", args.showData, "Write every arc's length and travel time");
    command.add_option("--zoom", args.zoomText, "Scale factor, \"1,5\" or \"1.5\" (default 1)");
    command.add_option("--node-radius", args.nodeRadius, "Octagon radius in pixels (default 20)")
        ->check(wholeNumberIn(1, 65535));
    addStyleOptions(command, args.style);
    command
        .add_option("-o,--output", args.outputPath,
                    "The picture: .bmp (24-bit), .jpg/.jpeg (quality 90), .png, .svg, .pdf, or "
                    ".html (an interactive view); or a folder (ending in /) that gets one "
                    "picture per instance (and index.html for html)")
        ->required()
        ->check(nonEmptyPath());
    command.add_option(
        "--format", args.formatText,
        "The pictures' format in a folder: svg, pdf, png (default), jpg, bmp or html");
    command.add_flag("--force", args.force, "Replace pictures that exist already");
}

} // namespace

void addRenderCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<RenderArguments>();
    CLI::App* command = app.add_subcommand(
        "render", "Draw the instance of a file's seed, with routes and sectors, as a picture");
    addOptions(*command, *args);
    command->callback([args, command, &run] {
        std::vector<RenderJob> jobs = checkedJobs(*args, *command);
        chooseSliders(jobs, args->instance, run.err);
        run.exitStatus = runJobs(jobs, *args, run);
    });
}

} // namespace lrp::cli
