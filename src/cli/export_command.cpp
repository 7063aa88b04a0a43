// lrpcity-cli export: rebuilds the instance of a file or a seed and writes it
// in a format other programs read.
#include "cli/commands.hpp"
#include "cli/export_arguments.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "export/export_writer.hpp"
#include "model/errors.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// The instance, or nothing once the failure is reported.
std::optional<LoadedInstance> loadSource(const ExportArguments& args, const InstanceInput& instance,
                                         const SliderPositions& sliders, CommandRun& run) {
    try {
        if (!args.seedText.empty())
            return rebuildInstance(parseSeedArgument(args.seedText), sliders);
        return loadInstanceInput(instance, sliders);
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("export", instance, error);
    } catch (const Error& error) {
        const std::string source =
            args.seedText.empty() ? args.instance.path : "seed " + args.seedText;
        printFailure(run.err, "lrpcity-cli export: " + source + ": nothing written", error);
    }
    return std::nullopt;
}

int runExport(const ExportArguments& args, CommandRun& run) {
    exporting::ExportRequest request = checkedRequest(args);
    InstanceInput instance = args.instance;
    const SliderPositions sliders = args.seedText.empty()
                                        ? chooseSliders(instance, "export", run.err)
                                        : parseSliderList(args.instance.slidersText);
    if (!args.seedText.empty()) parseSeedArgument(args.seedText); // exit 2 before any work
    const std::optional<LoadedInstance> loaded = loadSource(args, instance, sliders, run);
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

} // namespace

void addExportCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<ExportArguments>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the instance of a file or a seed as json, nearp, graphml, geojson or csv");
    addExportOptions(*command, *args);
    command->callback([args, &run] { run.exitStatus = runExport(*args, run); });
}

} // namespace lrp::cli
