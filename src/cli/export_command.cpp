// lrpcity-cli export: rebuilds the instance of a file or a seed and writes it
// in a format other programs read.
#include "cli/commands.hpp"
#include "cli/export_arguments.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/instance_list.hpp"
#include "cli/option_checks.hpp"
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
    // The two ways in share one set of handlers. The body mismatch has its own handler ahead of
    // the general one, so that it gets its fuller message instead of the one-line failure.
    try {
        // A seed takes precedence over a file. The caller has already parsed this same text once,
        // so a malformed seed cannot first show up here.
        if (!args.seedText.empty())
            return rebuildInstance(parseSeedArgument(args.seedText), sliders);
        return loadInstanceInput(input, sliders);
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("export", input, error);
    } catch (const Error& error) {
        // Used as the place only when the error knows none of its own: the file's path, or for
        // example "seed 7" when there is no file to name.
        const std::string source = args.seedText.empty() ? input.path : "seed " + args.seedText;
        printFailure(run.err, "export", error, source, "nothing written");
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
    // Stays outside the try below: an ArgumentError has to leave this function to end the command
    // with 2, where the handlers below would settle for a reported failure and status 1.
    checkAgainstInstance(request, tables);
    try {
        exporting::writeExport(tables, request);
    } catch (const RangeError&) {
        // Only geojson places the city on the globe, so only there can the range error be blamed
        // on --origin. For the other formats the rethrow leaves the whole try statement; the Error
        // handler that follows does not catch it.
        if (request.format != exporting::ExportFormat::GeoJson) throw;
        throw ArgumentError("--origin", "with --unit-metres, the city would leave the "
                                        "globe's longitude or latitude range");
    } catch (const Error& error) {
        return printFailure(run.err, "export", error, request.output, "nothing written");
    }
    // The path goes to the output stream only after the write succeeded, so a script reading that
    // stream sees only exports that exist.
    run.out << request.output << '\n';
    return 0;
}

// Several instances into a folder: every one is tried; 1 when any failed.
int exportIntoFolder(const ExportArguments& args, const exporting::ExportRequest& request,
                     const std::vector<ListedInstance>& instances, CommandRun& run) {
    std::vector<std::string> paths;
    for (const ListedInstance& instance : instances)
        paths.push_back(instance.path);
    // The results are in the order of the paths, which lets the loop below pair outputs[k] with
    // instances[k]. Two instances of one name raise their error here, before the folder is made.
    const std::vector<std::string> outputs = exportPathsInFolder(paths, request);
    if (makeOutputFolder(run.err, "export", request.output) != 0) return 1;
    int status = 0;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        InstanceInput input = args.instance;
        input.path = instances[k].path;
        // Each instance may have its own slider positions. The text is rebuilt from them so that
        // the input agrees with the positions passed to exportOne, and not with what was typed for
        // the whole command.
        input.slidersText = sets::slidersText(instances[k].sliders);
        exporting::ExportRequest one = request;
        one.output = outputs[k];
        one.outputChosen = true;
        // exportOne returns 0 or 1, so the maximum keeps a failure once it has happened while the
        // loop goes on: 0, 1, 0 ends as 1.
        status = std::max(status, exportOne(args, input, one, instances[k].sliders, run));
    }
    return status;
}

// Every file the export would write, against what it reads, before any work.
void checkExportOutputs(const ExportArguments& args, const exporting::ExportRequest& request,
                        const std::vector<ListedInstance>& instances, bool intoFolder) {
    std::vector<std::string> paths;
    NamedPaths inputs;
    for (const ListedInstance& instance : instances) {
        paths.push_back(instance.path);
        inputs.emplace_back("the instance file", instance.path);
    }
    NamedPaths outputs;
    NamedPaths chosen; // names the export gives files itself: a table's, a set's instance's
    auto add = [&](const exporting::ExportRequest& one) {
        // One export can have several targets. A target spelled exactly like the typed --output
        // was named by the user; another one was named by the export. With "-o out" and several
        // instances, a file inside "out" is not equal to "out" and so counts as chosen.
        for (const std::string& target : exporting::exportTargets(one))
            (target == args.output ? outputs : chosen).emplace_back("--output", target);
    };
    if (!intoFolder) add(request);
    // For a single export the list is empty and the loop does nothing, since the request was
    // already added as it stands.
    for (const std::string& path :
         intoFolder ? exportPathsInFolder(paths, request) : std::vector<std::string>{}) {
        exporting::ExportRequest one = request;
        one.output = path;
        add(one);
    }
    checkOutputs(outputs, inputs, args.force, chosen);
}

int runExport(const ExportArguments& args, CommandRun& run) {
    const exporting::ExportRequest request = checkedRequest(args);
    SliderChoice choice(args.instance.slidersText, args.instance.slidersGiven, "export");
    // The value is dropped; only the exception matters. Left to loadSource, a bad seed would be
    // met inside its try, after the work had started.
    if (!args.seedText.empty()) parseSeedArgument(args.seedText); // exit 2 before any work
    const std::vector<ListedInstance> instances =
        listInstances(args.instancePaths, choice, run.err);
    // A set folder that lists a single instance still exports into a folder, so the layout does
    // not depend on how many instances the set happens to hold.
    const bool intoFolder =
        instances.size() > 1 || (!instances.empty() && instances.front().fromSet);
    checkExportOutputs(args, request, instances, intoFolder);
    if (intoFolder) return exportIntoFolder(args, request, instances, run);
    InstanceInput input = args.instance;
    // These positions serve the seed form, where no file is listed. For one file they are replaced
    // below by the positions listed with it, together with their text.
    SliderPositions sliders = parseSliderList(args.instance.slidersText);
    if (!instances.empty()) {
        input.path = instances.front().path;
        sliders = instances.front().sliders;
        input.slidersText = sets::slidersText(sliders);
    }
    return exportOne(args, input, request, sliders, run);
}

} // namespace

void addExportCommand(CLI::App& app, CommandRun& run) {
    // Shared ownership, because the options are filled in during parsing, after this function has
    // returned. The callback's copy keeps them alive until then; run is held by reference and must
    // outlive the parsing.
    auto args = std::make_shared<ExportArguments>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the instance of a file or a seed as json, nearp, graphml, geojson or csv");
    addExportOptions(*command, *args);
    command->callback([args, &run] { run.exitStatus = runExport(*args, run); });
}

} // namespace lrp::cli
