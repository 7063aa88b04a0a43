// lrpcity-cli export: rebuilds the instance of a file or a seed and writes it
// in a format other programs read.
#include "cli/commands.hpp"
#include "cli/export_arguments.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "export/export_writer.hpp"
#include "model/errors.hpp"

#include <iostream>
#include <memory>

namespace lrp::cli {

namespace {

// The instance, or nothing once the failure is reported.
std::optional<LoadedInstance> loadSource(const ExportArguments& args,
                                         const SliderPositions& sliders) {
    try {
        if (!args.seedText.empty())
            return rebuildInstance(parseSeedArgument(args.seedText), sliders);
        return loadInstanceInput(args.instance, sliders);
    } catch (const InstanceBodyError& error) {
        std::cerr << bodyMismatchMessage("export", args.instance, error);
    } catch (const Error& error) {
        const std::string source =
            args.seedText.empty() ? args.instance.path : "seed " + args.seedText;
        std::cerr << "lrpcity-cli export: " << source << ": nothing written\n";
        if (const auto* depotLimit = dynamic_cast<const DepotLimitError*>(&error))
            std::cerr << depotLimit->notice() << '\n';
        std::cerr << error.what() << '\n';
    }
    return std::nullopt;
}

int runExport(const ExportArguments& args) {
    exporting::ExportRequest request = checkedRequest(args);
    const SliderPositions sliders = parseSliderList(args.instance.slidersText);
    if (!args.seedText.empty()) parseSeedArgument(args.seedText); // exit 2 before any work
    const std::optional<LoadedInstance> loaded = loadSource(args, sliders);
    if (!loaded) return 1;
    const exporting::InstanceTables tables =
        exporting::tablesOf(*loaded->store, loaded->seed, sliders, loaded->totals);
    checkAgainstInstance(request, tables);
    try {
        exporting::writeExport(tables, request);
    } catch (const RangeError&) {
        throw CLI::ValidationError("--origin", "with --unit-metres, the city would leave the "
                                               "globe's longitude or latitude range");
    } catch (const Error& error) {
        std::cerr << "lrpcity-cli export: " << request.output << ": nothing written\n"
                  << error.what() << '\n';
        return 1;
    }
    std::cout << request.output << '\n';
    return 0;
}

} // namespace

void registerExport(CLI::App& app, int& exitStatus) {
    auto args = std::make_shared<ExportArguments>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the instance of a file or a seed as json, nearp, graphml, geojson or csv");
    addExportOptions(*command, *args);
    command->callback([args, &exitStatus] { exitStatus = runExport(*args); });
}

} // namespace lrp::cli
