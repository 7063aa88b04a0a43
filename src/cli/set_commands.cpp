// lrpcity-cli verify, info and manifest merge: the commands that read sets
// and instance files back.
#include "cli/commands.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/progress_line.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/manifest_merge.hpp"
#include "sets/set_files.hpp"
#include "sets/set_verifier.hpp"
#include "sets/sha256.hpp"
#include "sets/stats_loader.hpp"
#include "sets/work_pool.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

namespace lrp::cli {

namespace {

constexpr const char* kProgram = "lrpcity-cli ";

struct VerifyArguments {
    std::string folder;
    // 0 means not given: the option's range starts at 1, so a typed value cannot be 0.
    int jobs = 0;
};

// Rebuilds and checks a whole set, with progress shown while it runs and the mismatches printed
// together at the end. Returns 1 both for a set that could not be checked and for one with
// mismatches; the first is told on stderr, the second on stdout.
int runVerify(const VerifyArguments& args) {
    const int jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
    ProgressLine progress;
    // A steady clock, so a change of the system time during a long run cannot make the elapsed
    // seconds jump or go backwards.
    const auto start = std::chrono::steady_clock::now();
    sets::VerifyResult result;
    try {
        result = sets::verifySet(args.folder, jobs, [&](int64_t done, int64_t total) {
            const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
            progress.show("verifying", done, total, seconds.count());
        });
    } catch (const Error& error) {
        // Cleared before the message is written, as on the normal path below, so that text does
        // not land on the progress line.
        progress.clear();
        std::cerr << "lrpcity-cli verify: " << error.what() << '\n';
        return 1;
    }
    progress.clear();
    for (const std::string& line : result.mismatches)
        std::cout << line << '\n';
    if (result.mismatches.empty())
        std::cout << "verified " << result.checked << " instances in " << args.folder
                  << ": every file matches its manifest row and rebuilds byte for byte\n";
    else
        std::cout << result.mismatches.size() << " mismatches among the " << result.checked
                  << " instances of " << args.folder << '\n';
    return result.mismatches.empty() ? 0 : 1;
}

struct InfoArguments {
    std::vector<std::string> files;
    // Kept as text until runInfo parses it, since a refusal for a body mismatch quotes the list as
    // typed.
    std::string slidersText = "10,10,10,10,10,10,10,10";
    bool csv = false;
    bool json = false;
    bool noBodyCheck = false;
};

// The header and the rows use the same column widths, so a change to one format must be made in
// the other. A file name longer than 24 characters is not cut; it pushes the rest of its row to
// the right.
void printTable(const std::vector<sets::ManifestRow>& rows) {
    std::printf("%-24s %11s %5s %5s %7s %8s %5s %9s %6s %9s %8s %6s\n", "file", "seed", "nodes",
                "arcs", "one-way", "req.side", "tasks", "quantity", "depots", "depot cap",
                "veh. cap", "cost");
    for (const sets::ManifestRow& row : rows) {
        const sets::InstanceStats& s = row.stats;
        // The two totals are cast because %lld needs a long long, whatever type the struct uses
        // for them. The other numbers go through %d and must stay int.
        std::printf("%-24s %11d %5d %5d %7d %8d %5d %9lld %6d %9lld %8d %6d\n", row.file.c_str(),
                    row.seed, s.nodes, s.arcs, s.oneWayStreets, s.requiredSides, s.taskNodes,
                    static_cast<long long>(s.totalQuantity), s.depots,
                    static_cast<long long>(s.totalDepotCapacity), s.vehicleCapacity, s.vehicleCost);
    }
}

// Builds a manifest in memory, one row per readable file, and prints it in the chosen form. A file
// that fails is told on stderr and skipped, so of three files with a bad second one, two rows are
// printed and the status is 1.
int runInfo(const InfoArguments& args, const std::string& commandLine) {
    // Parsed once, outside the loop's try: a bad list ends the command before any file is read,
    // and the same positions apply to every file.
    const SliderPositions sliders = parseSliderList(args.slidersText);
    sets::Manifest manifest;
    manifest.programVersion = std::string(kProgram) + LRPCITY_VERSION_TEXT;
    manifest.commandLine = commandLine;
    int status = 0;
    for (const std::string& path : args.files) {
        try {
            const sets::FileStats loaded = sets::loadFileStats(path, sliders, !args.noBodyCheck);
            // The row is added only after the hash too has succeeded, so a file that fails at
            // either step leaves no partial row. The hash covers the file's bytes as they stand on
            // disk, not the rebuilt instance.
            manifest.rows.push_back({path, loaded.seed, sliders, loaded.stats,
                                     sets::sha256Hex(sets::readWholeFile(path))});
        } catch (const InstanceBodyError& error) {
            // This handler comes before the one for Error, because handlers are tried in order and
            // the general one could take a body mismatch and lose its longer message.
            std::cerr << bodyMismatchMessage("info", {path, args.slidersText, false}, error);
            status = 1;
        } catch (const Error& error) {
            std::cerr << "lrpcity-cli info: " << error.what() << '\n';
            status = 1;
        }
    }
    // The order of these tests decides nothing for typed commands, as --json and --csv exclude
    // each other at parsing.
    if (args.json)
        std::cout << sets::formatManifestJson(manifest);
    else if (args.csv)
        std::cout << sets::formatManifestCsv(manifest);
    else
        printTable(manifest.rows);
    return status;
}

struct MergeArguments {
    std::vector<std::string> inputs;
    std::string output;
    bool force = false;
};

// Merges in memory first and writes afterwards, so inputs that cannot be merged leave the output
// folder untouched. The merged manifest records this program's version and this command line.
int runMerge(const MergeArguments& args, const std::string& commandLine) {
    try {
        const sets::Manifest merged = sets::mergeManifests(
            args.inputs, std::string(kProgram) + LRPCITY_VERSION_TEXT, commandLine);
        sets::writeManifest(merged, args.output, args.force);
        std::cout << "merged " << args.inputs.size() << " manifests (" << merged.rows.size()
                  << " instances, " << merged.failed.size() << " failed seeds) into "
                  << sets::pathInFolder(args.output, sets::kManifestJson) << " and "
                  << sets::kManifestCsv << '\n';
    } catch (const Error& error) {
        std::cerr << "lrpcity-cli manifest merge: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

void registerVerify(CLI::App& app, int& exitStatus) {
    // Held by a shared pointer that the callback copies, since the callback runs after this
    // function has returned. The exit status is held by reference and must outlive the parse.
    auto args = std::make_shared<VerifyArguments>();
    CLI::App* command = app.add_subcommand(
        "verify", "Rebuild every instance of a set's manifest and check its file");
    command->add_option("folder", args->folder, "The set's folder (holding manifest.json)")
        ->required();
    command->add_option("--jobs", args->jobs, "Worker threads (default: the machine's cores)")
        ->check(CLI::Range(1, 1024));
    command->callback([args, &exitStatus] { exitStatus = runVerify(*args); });
}

void registerInfo(CLI::App& app, int& exitStatus, const std::string& commandLine) {
    auto args = std::make_shared<InfoArguments>();
    CLI::App* command =
        app.add_subcommand("info", "Print the figures of instance files (rebuilt and checked)");
    command->add_option("files", args->files, "Instance files")->required();
    command->add_option("--sliders", args->slidersText,
                        "The slider positions the files were made with (default: all 10)");
    CLI::Option* csv = command->add_flag("--csv", args->csv, "As CSV, like manifest.csv");
    command->add_flag("--json", args->json, "As JSON, like manifest.json")->excludes(csv);
    command->add_flag("--no-body-check", args->noBodyCheck,
                      "Do not compare the files' bodies with the rebuilt instances");
    // The command line is copied into the callback, so the caller's string need not live until the
    // callback runs.
    command->callback(
        [args, &exitStatus, commandLine] { exitStatus = runInfo(*args, commandLine); });
}

void registerManifest(CLI::App& app, int& exitStatus, const std::string& commandLine) {
    auto args = std::make_shared<MergeArguments>();
    CLI::App* command = app.add_subcommand("manifest", "Work on set manifests");
    // Without a subcommand the parse fails, so a bare manifest command cannot end silently as a
    // success.
    command->require_subcommand(1);
    CLI::App* merge = command->add_subcommand(
        "merge",
        "Merge the manifests of parts of a set into one, for the folder that holds them all");
    merge->add_option("inputs", args->inputs, "The parts' folders or manifest.json files")
        ->required();
    merge->add_option("-o,--output", args->output, "The folder that receives the merged manifest")
        ->required();
    merge->add_flag("--force", args->force, "Replace an existing manifest there");
    merge->callback(
        [args, &exitStatus, commandLine] { exitStatus = runMerge(*args, commandLine); });
}

} // namespace lrp::cli
