// lrpcity-cli info: the figures of instance files, rebuilt from their seeds
// and checked, as a table, CSV or JSON like a set's manifest.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/instance_list.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"
#include "sets/stats_loader.hpp"
#include "source/classic_file.hpp"
#include "source/instance_format.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

struct InfoArguments {
    std::vector<std::string> files;
    std::string slidersText = "10,10,10,10,10,10,10,10";
    // Tells positions that were typed from the default text, which looks the same when a user
    // types eight tens.
    bool slidersGiven = false;
    bool csv = false;
    bool json = false;
    bool noBodyCheck = false;
};

// printf's formatting, into a string.
template <typename... Values> std::string printed(const char* format, Values... values) {
    // The first call writes nothing and only measures. The length leaves out the closing zero,
    // hence the + 1 in the second call, which puts that zero where the string already keeps its
    // own. The values must match the format, so strings are passed as c_str().
    const int size = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

// The heading and the rows use the same column widths in two separate formats, so a change to one
// must be made in the other. The widths are minimums: a path longer than 24 characters is printed
// whole and pushes its row to the right.
void printTable(const std::vector<sets::ManifestRow>& rows, std::ostream& out) {
    out << printed("%-24s %11s %5s %5s %7s %8s %5s %9s %6s %9s %8s %6s\n", "file", "seed", "nodes",
                   "arcs", "one-way", "req.side", "tasks", "quantity", "depots", "depot cap",
                   "veh. cap", "cost");
    for (const sets::ManifestRow& row : rows) {
        const sets::InstanceStats& s = row.stats;
        out << printed("%-24s %11d %5d %5d %7d %8d %5d %9lld %6d %9lld %8d %6d\n", row.file.c_str(),
                       row.seed, s.nodes, s.arcs, s.oneWayStreets, s.requiredSides, s.taskNodes,
                       static_cast<long long>(s.totalQuantity), s.depots,
                       static_cast<long long>(s.totalDepotCapacity), s.vehicleCapacity,
                       s.vehicleCost);
    }
}

// Classic files are kept apart from the manifest rows, which need a seed and slider positions.
struct ClassicRow {
    std::string file;
    source::ClassicInstance instance;
};

void printClassicTable(const std::vector<ClassicRow>& rows, std::ostream& out) {
    out << printed("%-24s %9s %6s %9s %8s %9s %12s %10s %-9s\n", "classic file", "customers",
                   "depots", "demand", "veh. cap", "depot cap", "opening", "route cost", "legs");
    for (const ClassicRow& row : rows) {
        const source::ClassicInstance& c = row.instance;
        // The sums are wider than the int values they add: three demands of 1,000,000,000 make
        // 3,000,000,000, more than a 32-bit int can hold.
        long long demand = 0, capacity = 0;
        problem::Cents opening = 0;
        for (int d : c.demands)
            demand += d;
        for (int d : c.depotCapacities)
            capacity += d;
        for (problem::Cents cost : c.openingCosts)
            opening += cost;
        out << printed("%-24s %9zu %6zu %9lld %8d %9lld %12s %10s %-9s\n", row.file.c_str(),
                       c.customers.size(), c.depots.size(), demand, c.vehicleCapacity, capacity,
                       problem::formatCents(opening).c_str(),
                       problem::formatCents(c.routeCost).c_str(),
                       c.legCosts == source::LegCosts::RoundedUp ? "rounded up" : "real");
    }
}

// Every file is read, whatever befell the others; 1 when any failed.
int runInfo(const InfoArguments& args, CommandRun& run) {
    SliderChoice choice(args.slidersText, args.slidersGiven, "info");
    sets::Manifest manifest;
    manifest.programVersion = std::string("lrpcity-cli ") + programVersionText();
    manifest.commandLine = run.commandLine;
    int status = 0;
    std::vector<ClassicRow> classicRows;
    // The names are bound by position, so reordering the fields of ListedInstance would change
    // their meaning here without an error wherever the types still fit.
    for (const auto& [path, fileSliders, fromSet, assumed] :
         listInstances(args.files, choice, run.err)) {
        try {
            if (source::detectFormat(path) == source::InstanceFormat::Classic) {
                // Thrown inside the try, so the file is reported as a failure like the others and
                // the loop goes on to the next one.
                if (args.json || args.csv)
                    throw InputOutputError::at(path, "a classic benchmark file; its figures are "
                                                     "shown in the text table only");
                classicRows.push_back({path, source::readClassicFile(path)});
                continue;
            }
            const sets::FileStats loaded =
                sets::loadFileStats(path, fileSliders, !args.noBodyCheck);
            // Comes after the load, so a file that fails gets its error alone, without a note
            // about assumed positions.
            if (assumed) noteAssumedSliders(run.err, "info", path);
            // Reached only when the load succeeded, so a file that failed has no row in any of the
            // three outputs.
            manifest.rows.push_back(
                {path, loaded.seed, fileSliders, loaded.stats, sets::digestFile(path, 0).sha256});
        } catch (const InstanceBodyError& error) {
            // The message is given the positions used for the rebuild, since wrong sliders produce
            // a different instance and so a different body.
            run.err << bodyMismatchMessage("info", {path, sets::slidersText(fileSliders), false},
                                           error);
            status = 1;
        } catch (const Error& error) {
            status = printFailure(run.err, "info", error, path);
        }
    }
    // JSON and CSV are printed even when no file gave a row. The text table is left out only when
    // classic files alone were read; if every file failed, its heading still appears.
    if (args.json)
        run.out << sets::formatManifestJson(manifest);
    else if (args.csv)
        run.out << sets::formatManifestCsv(manifest);
    else if (!manifest.rows.empty() || classicRows.empty())
        printTable(manifest.rows, run.out);
    // With both kinds of file, the classic table follows the other one, whatever order the files
    // were given in.
    if (!classicRows.empty() && !args.json && !args.csv) printClassicTable(classicRows, run.out);
    return status;
}

} // namespace

void addInfoCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<InfoArguments>();
    CLI::App* command =
        app.add_subcommand("info", "Print the figures of instance files (rebuilt and checked)");
    command
        ->add_option("files", args->files,
                     "Instance files, or set folders (the files their manifest lists)")
        ->required();
    // The each callback runs only for values from the command line, so it records that the option
    // was typed even when the value equals the default.
    command
        ->add_option("--sliders", args->slidersText,
                     "The slider positions the files were made with (default: those of the "
                     "set's manifest.json beside each file that lists it, else all 10)")
        ->each([args](const std::string&) { args->slidersGiven = true; });
    CLI::Option* csv = command->add_flag("--csv", args->csv, "As CSV, like manifest.csv");
    // The two formats exclude each other, so the order in which runInfo tests them does not
    // matter.
    command->add_flag("--json", args->json, "As JSON, like manifest.json")->excludes(csv);
    command->add_flag("--no-body-check", args->noBodyCheck,
                      "Do not compare the files' bodies with the rebuilt instances");
    // The callback and the slider option share ownership of the arguments, which must live on
    // until parsing is done.
    command->callback([args, &run] { run.exitStatus = runInfo(*args, run); });
}

} // namespace lrp::cli
