// lrpcity-cli results: the results of set runs merged (parts run on several
// machines), shown as tables, and compared with another run's.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/option_checks.hpp"
#include "cli/table_options.hpp"
#include "experiment/results_file.hpp"
#include "experiment/results_merge.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/set_files.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <ostream>

namespace lrp::cli {

namespace {

// One struct serves the three subcommands: merge fills the first three fields, table the next two,
// and compare the last two.
struct ResultsArguments {
    std::vector<std::string> inputs;
    std::string output;
    bool force = false;
    std::string tableInput;
    TableOptions table;
    std::string left;
    std::string right;
};

// Builds a list of the files that will be read, for checkOutputs alone; mergeResults gets the
// inputs as they were typed and is left to resolve folders itself.
int runMerge(const ResultsArguments& args, CommandRun& run) {
    NamedPaths inputs;
    for (const std::string& input : args.inputs) {
        // The error_code overload does not throw: a path that is missing or cannot be examined
        // counts as no folder and is listed as typed, so the failure is left to the reading step.
        std::error_code error;
        inputs.emplace_back("a results file",
                            std::filesystem::is_directory(input, error)
                                ? sets::pathInFolder(input, experiment::kResultsJson)
                                : input);
    }
    // The one --output folder receives two files, so both are checked under that option's name.
    // The check stands before the try: what it throws leaves the callback instead of being printed
    // as a failed merge.
    checkOutputs({{"--output", sets::pathInFolder(args.output, experiment::kResultsJson)},
                  {"--output", sets::pathInFolder(args.output, experiment::kResultsCsv)}},
                 inputs, args.force);
    try {
        const experiment::Results merged = experiment::mergeResults(
            args.inputs, std::string("lrpcity-cli ") + programVersionText(), run.commandLine);
        // Reached only when every input has merged, so a failed merge writes nothing here.
        experiment::writeMergedResults(merged, args.output, args.force);
        run.out << "merged " << args.inputs.size() << " results (" << merged.rows.size()
                << " instances) into " << sets::pathInFolder(args.output, experiment::kResultsJson)
                << " and " << experiment::kResultsCsv << '\n';
    } catch (const Error& error) {
        return printFailure(run.err, "results merge", error);
    }
    return 0;
}

// Checks the table options before it opens the file, so a bad option is told without reading any
// results. The read alone is inside the try.
int runTable(const ResultsArguments& args, CommandRun& run) {
    checkTableOptions(args.table);
    experiment::Results results;
    try {
        results = experiment::readResults(args.tableInput);
    } catch (const Error& error) {
        return printFailure(run.err, "results table", error);
    }
    run.out << resultTables(args.table, results.kind, results.rows);
    return 0;
}

// Reads both sides, then prints one line per difference and a closing line. The typed paths go
// along with the results so that compareResults can name the two sides.
int runCompare(const ResultsArguments& args, CommandRun& run) {
    std::vector<std::string> differences;
    try {
        differences =
            experiment::compareResults(experiment::readResults(args.left),
                                       experiment::readResults(args.right), args.left, args.right);
    } catch (const Error& error) {
        return printFailure(run.err, "results compare", error);
    }
    for (const std::string& difference : differences)
        run.out << difference << '\n';
    run.out << (differences.empty() ? "the same"
                                    : std::to_string(differences.size()) + " differences")
            << " (the seconds are not compared)\n";
    // Lets a script tell equal from different by the exit status alone, without reading the text.
    return differences.empty() ? 0 : 1;
}

} // namespace

void addResultsCommand(CLI::App& app, CommandRun& run) {
    // Shared because the callbacks run during parsing, after this function has returned; each
    // holds a copy of the pointer. The CommandRun is held by reference and must live until parsing
    // is over.
    auto args = std::make_shared<ResultsArguments>();
    CLI::App* command = app.add_subcommand("results", "Merge, show and compare set results");
    command->require_subcommand(1);

    CLI::App* merge = command->add_subcommand(
        "merge", "Merge the results of parts of an experiment (results.json files or their "
                 "folders) into one folder");
    merge->add_option("inputs", args->inputs, "The parts' results folders or results.json files")
        ->required();
    merge->add_option("-o,--output", args->output, "The folder that receives the merged results")
        ->required();
    merge->add_flag("--force", args->force, "Replace existing results there");
    merge->callback([args, &run] { run.exitStatus = runMerge(*args, run); });

    CLI::App* table = command->add_subcommand(
        "table", "Print results as tables: a summary by size (with --per-instance, one line "
                 "per instance first)");
    table
        ->add_option("results", args->tableInput,
                     "A results folder, its results.json or results.csv, or the CSV of "
                     "evaluate --csv")
        ->required();
    addTableOptions(*table, args->table);
    table->callback([args, &run] { run.exitStatus = runTable(*args, run); });

    CLI::App* compare = command->add_subcommand(
        "compare", "Compare two results row by row, the seconds aside (exit 1 when they differ)");
    compare->add_option("first", args->left, "Results folder, results.json or CSV")->required();
    compare->add_option("second", args->right, "Results folder, results.json or CSV")->required();
    compare->callback([args, &run] { run.exitStatus = runCompare(*args, run); });
}

} // namespace lrp::cli
