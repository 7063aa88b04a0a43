// lrpcity-cli render: rebuilds the instance of a file's seed, draws it as the
// window does after "Read Graph", lays a solution and sectors over it, and
// writes the picture as BMP, JPEG or PNG.
#include "cli/commands.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/render_job.hpp"
#include "model/errors.hpp"
#include "render/view_state.hpp"

#include <iostream>
#include <memory>

namespace lrp::cli {
namespace {

// The options as typed; checked and converted only once CLI11 is done.
struct RenderArguments {
    InstanceInput instance;
    std::string solutionPath;
    std::string sectorsPath;
    bool showData = false;
    std::string zoomText = "1";
    int nodeRadius = 20;
    std::string outputPath;
};

// Throws CLI::ValidationError for a bad argument, before any work.
RenderJob checkedJob(const RenderArguments& args) {
    RenderJob job;
    job.instancePath = args.instance.path;
    job.sliders = parseSliderList(args.instance.slidersText);
    job.checkBody = !args.instance.skipBodyCheck;
    job.solutionPath = args.solutionPath;
    job.sectorsPath = args.sectorsPath;
    job.showData = args.showData;
    try {
        parseZoomText(args.zoomText);
    } catch (const NumberFormatError& e) {
        throw CLI::ValidationError("--zoom", e.what());
    }
    job.zoomText = args.zoomText;
    job.nodeRadius = static_cast<uint16_t>(args.nodeRadius);
    job.outputPath = args.outputPath;
    job.format = pictureFormatOf(args.outputPath);
    return job;
}

int runJob(const RenderJob& job, const InstanceInput& instance) {
    try {
        const RenderedSize size = runRenderJob(job);
        std::cout << job.outputPath << " (" << size.width << " x " << size.height << ")\n";
        return 0;
    } catch (const InstanceBodyError& error) {
        std::cerr << bodyMismatchMessage("render", instance, error);
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "lrpcity-cli render: " << job.outputPath << ": nothing written\n";
        if (const auto* depotLimit = dynamic_cast<const DepotLimitError*>(&error))
            std::cerr << depotLimit->notice() << '\n';
        std::cerr << error.what() << '\n';
        return 1;
    }
}

void addOptions(CLI::App& command, RenderArguments& args) {
    command
        .add_option("instance", args.instance.path, "Instance file: its seed is rebuilt and drawn")
        ->required();
    addInstanceOptions(command, args.instance);
    command.add_option("--solution", args.solutionPath, "Solution file whose routes are drawn");
    command.add_option("--sectors", args.sectorsPath, "Sectors file whose sectors are drawn");
    command.add_flag("--data", args.showData, "Write every arc's length and travel time");
    command.add_option("--zoom", args.zoomText, "Scale factor, \"1,5\" or \"1.5\" (default 1)");
    command.add_option("--node-radius", args.nodeRadius, "Octagon radius in pixels (default 20)")
        ->check(CLI::Range(1, 65535));
    command
        .add_option("-o,--output", args.outputPath,
                    "The picture: .bmp (24-bit), .jpg/.jpeg (quality 90), .png, .svg or .pdf")
        ->required();
}

} // namespace

void registerRender(CLI::App& app, int& exitStatus) {
    auto args = std::make_shared<RenderArguments>();
    CLI::App* command = app.add_subcommand(
        "render", "Draw the instance of a file's seed, with routes and sectors, as a picture");
    addOptions(*command, *args);
    command->callback(
        [args, &exitStatus] { exitStatus = runJob(checkedJob(*args), args->instance); });
}

} // namespace lrp::cli
