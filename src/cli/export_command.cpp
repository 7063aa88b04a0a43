// lrpcity-cli export: rebuilds the instance of a file or a seed and writes it
// in a format other programs read.
#include "cli/commands.hpp"
#include "cli/export_arguments.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/instance_list.hpp"
#include "export/export_writer.hpp"
#include "model/errors.hpp"
#include "sets/manifest.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// The instance, or nothing once the failure is reported.
std::optional<LoadedInstance> loadSource(const ExportArguments& args, const InstanceInput& input,
                                         const SliderPositions& sliders, CommandRun& run) {
    try {
        if (!args.seedText.empty())
            return rebuildInstance(parseSeedArgument(args.seedText), sliders);
        return loadInstanceInput(input, sliders);
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("export", input, error);
    } catch (const Error& error) {
        const std::string source = args.seedText.empty() ? input.path : "seed " + args.seedText;
        printFailure(run.err, "lrpcity-cli export: " + source + ": nothing written", error);
    }
    return std::nullopt;
}

// One instance into `request.output`; 0 done, 1 reported failure.
int exportOne(const ExportArguments& args, const InstanceInput& input,
              const exporting::ExportRequest& request, const SliderPositions& sliders,
              CommandRun& run) {
    const std::optional<LoadedInstance> loaded = loadSource(args, input, sliders, run);
    if (!loaded) return 1;
    const exporting::InstanceTables tables =
        exporting::tablesOf(*loaded->store, loaded->seed, sliders, loaded->totals);
    checkAgainstInstance(request, tables);
    try {
        exporting::writeExport(tables, request);
    } catch (const RangeError&) {
        throw ArgumentError("--origin", "with --unit-metres, the city would leave the "
                                        "globe's longitude or latitude range");
    } catch (const Error& error) {
        return printFailure(run.err, "lrpcity-cli export: " + request.output + ": nothing written",
                            error);
    }
    run.out << request.output << '\n';
    return 0;
}

// Several instances into a folder: every one is tried; 1 when any failed.
int exportIntoFolder(const ExportArguments& args, const exporting::ExportRequest& request,
                     const std::vector<ListedInstance>& instances, CommandRun& run) {
    std::vector<std::string> paths;
    for (const ListedInstance& instance : instances)
        paths.push_back(instance.path);
    const std::vector<std::string> outputs = exportPathsInFolder(paths, request);
    if (makeOutputFolder(run.err, "lrpcity-cli export", request.output) != 0) return 1;
    int status = 0;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        InstanceInput input = args.instance;
        input.path = instances[k].path;
        input.slidersText = sets::slidersText(instances[k].sliders);
        exporting::ExportRequest one = request;
        one.output = outputs[k];
        status = std::max(status, exportOne(args, input, one, instances[k].sliders, run));
    }
    return status;
}

int runExport(const ExportArguments& args, CommandRun& run) {
    const exporting::ExportRequest request = checkedRequest(args);
    const SliderPositions sliders = parseSliderList(args.instance.slidersText);
    if (!args.seedText.empty()) parseSeedArgument(args.seedText); // exit 2 before any work
    const std::vector<ListedInstance> instances = listInstances(args.instancePaths, sliders);
    if (instances.size() > 1 || (!instances.empty() && instances.front().fromSet))
        return exportIntoFolder(args, request, instances, run);
    InstanceInput input = args.instance;
    if (!instances.empty()) input.path = instances.front().path;
    return exportOne(args, input, request, sliders, run);
}

} // namespace

void addExportCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<ExportArguments>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the instance of a file or a seed as json, nearp, graphml, geojson or csv");
    addExportOptions(*command, *args);
    command->callback([args, &run] { run.exitStatus = runExport(*args, run); });
}

} // namespace lrp::cli
