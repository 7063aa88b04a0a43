// lrpcity-cli manifest merge: the manifests of parts of a set made apart
// (other machines, other runs) merged into one for the folder holding them all.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/option_checks.hpp"
#include "cli/wording.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/manifest_merge.hpp"
#include "sets/set_files.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// Filled by CLI11 during the parse and read by runMerge in the callback.
struct MergeArguments {
    std::vector<std::string> inputs;
    std::string output;
    bool force = false;
};

int runMerge(const MergeArguments& args, CommandRun& run) {
    // Each input is listed under the manifest file it stands for. With the folder `a` as input and
    // `-o a`, both sides become a/manifest.json, so checkOutputs refuses the merge even with
    // --force.
    NamedPaths inputs;
    for (const std::string& input : args.inputs) {
        std::error_code error;
        inputs.emplace_back("a manifest", std::filesystem::is_directory(input, error)
                                              ? sets::pathInFolder(input, sets::kManifestJson)
                                              : input);
    }
    // Both files are checked before anything is merged, so a CSV that may not be replaced stops
    // the run before the JSON is written. The call stands outside the try block, so its errors go
    // to the caller and not through printFailure.
    checkOutputs({{"--output", sets::pathInFolder(args.output, sets::kManifestJson)},
                  {"--output", sets::pathInFolder(args.output, sets::kManifestCsv)}},
                 inputs, args.force);
    try {
        // The inputs go in as typed, folders included; the resolved names above serve the check
        // alone.
        const sets::Manifest merged = sets::mergeManifests(
            args.inputs, std::string("lrpcity-cli ") + programVersionText(), run.commandLine);
        sets::writeManifest(merged, args.output, args.force);
        run.out << "merged " << counted(static_cast<int64_t>(args.inputs.size()), "manifest")
                << " (" << counted(static_cast<int64_t>(merged.rows.size()), "instance") << ", "
                << counted(static_cast<int64_t>(merged.failed.size()), "failed seed") << ") into "
                << sets::pathInFolder(args.output, sets::kManifestJson) << " and "
                << sets::kManifestCsv << '\n';
    } catch (const Error& error) {
        return printFailure(run.err, "manifest merge", error, args.output);
    }
    return 0;
}

} // namespace

void addManifestCommand(CLI::App& app, CommandRun& run) {
    // CLI11 stores the values after this function has returned, so the arguments live on the heap
    // and the callback's copy of the pointer keeps them alive.
    auto args = std::make_shared<MergeArguments>();
    CLI::App* command = app.add_subcommand("manifest", "Work on set manifests");
    command->require_subcommand(1);
    CLI::App* merge = command->add_subcommand(
        "merge",
        "Merge the manifests of parts of a set into one, for the folder that holds them all");
    merge->add_option("inputs", args->inputs, "The parts' folders or manifest.json files")
        ->required();
    merge->add_option("-o,--output", args->output, "The folder that receives the merged manifest")
        ->required()
        ->check(nonEmptyPath());
    merge->add_flag("--force", args->force, "Replace an existing manifest there");
    // `run` is held by reference and must outlive the parse; the exit status travels back through
    // it.
    merge->callback([args, &run] { run.exitStatus = runMerge(*args, run); });
}

} // namespace lrp::cli
