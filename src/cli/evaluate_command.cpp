// lrpcity-cli evaluate: rebuilds an instance, reads a solution of it (route
// text or JSON), checks it and prints its figures and findings. Exit 0
// feasible, 3 read but infeasible, 1 a file could not be read, 2 bad arguments.
#include "cli/bound_cache_options.hpp"
#include "cli/commands.hpp"
#include "cli/evaluate_set.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "cli/option_checks.hpp"
#include "evaluate/report.hpp"
#include "evaluate/solution_check.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/recorded_solution.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/set_files.hpp"
#include "sets/work_pool.hpp"
#include "solve/lower_bound.hpp"
#include "solve/search_parameters.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <ostream>

namespace lrp::cli {
namespace {

inline constexpr int kInfeasible = 3;

struct EvaluateArguments {
    InstanceInput instance;
    std::string solutionPath;
    bool json = false;
    // A set folder and a folder of solutions only.
    std::string csvPath;
    bool force = false; // replace the --csv file
    int jobs = 0;
    TableOptions table;
    std::vector<std::string> params; // bound_nodes=N only
    BoundCacheOptions cache;
};

// The lower bound's parameter, as solve takes it: the bound of a set's rows
// is then the one solve reported with the same value.
solve::BoundSettings boundSettingsOf(const std::vector<std::string>& params) {
    solve::SearchParameters parameters;
    for (const std::string& assignment : params) {
        if (assignment.find('=') == std::string::npos ||
            assignment.substr(0, assignment.find('=')) != "bound_nodes")
            throw ArgumentError("--param", "evaluate takes only bound_nodes (the lower bound's "
                                           "relaxation) as bound_nodes=N, got " +
                                               quotedExcerpt(assignment));
        solve::setParameter(parameters, assignment);
    }
    solve::BoundSettings bound;
    bound.relaxation.nodes = parameters.boundNodes;
    return bound;
}

int failure(CommandRun& run, const std::string& path, const std::exception& error) {
    return printFailure(run.err, "evaluate", error, path, "nothing evaluated");
}

// A JSON solution may name the instance it was made for; scoring it on
// another city is allowed (the user may mean it) but never silent.
void warnOfOtherInstance(const EvaluateArguments& args, const source::SourceInstance& instance,
                         const SliderPositions& sliders, CommandRun& run) {
    const std::string warning = experiment::otherInstanceWarning(
        args.solutionPath,
        experiment::InstanceIdentity{"", instance.city.seed, sliders, "", false,
                                     instance.format == source::InstanceFormat::Classic},
        args.instance.path, sets::Links::Follow);
    if (!warning.empty()) run.err << "lrpcity-cli evaluate: warning: " << warning << '\n';
}

int evaluateLoaded(const source::SourceInstance& instance, const SliderPositions& sliders,
                   const EvaluateArguments& args, CommandRun& run) {
    evaluate::ReadSolution read;
    try {
        read = evaluate::readSolution(args.solutionPath);
    } catch (const std::exception& error) {
        return failure(run, args.solutionPath, error);
    }
    // Only a solution that reads is worth a warning about its instance.
    if (evaluate::isJsonSolutionPath(args.solutionPath))
        warnOfOtherInstance(args, instance, sliders, run);
    // Said beside the report it qualifies.
    if (args.instance.slidersAssumed) noteAssumedSliders(run.err, "evaluate", args.instance.path);
    const problem::Problem& problem = instance.problem;
    const evaluate::Evaluation evaluation =
        evaluate::checkReadSolution(problem, std::move(read)).evaluation;
    run.out << (args.json ? evaluate::formatEvaluationJson(problem, evaluation)
                          : evaluate::formatEvaluationText(problem, evaluation));
    return evaluation.feasible() ? 0 : kInfeasible;
}

// The two files the wrong way round is a slip worth its own words, not a
// body that "differs from the rebuilt instance".
void checkOrder(const EvaluateArguments& args) {
    if (looksLikeInstanceFile(args.solutionPath) && !looksLikeInstanceFile(args.instance.path))
        throw ArgumentError("solution", "'" + args.solutionPath +
                                            "' is an instance file; the arguments seem swapped: "
                                            "the instance comes first (lrpcity-cli evaluate " +
                                            args.solutionPath + " " + args.instance.path + ")");
}

int runEvaluate(const EvaluateArguments& args, const SliderPositions& sliders, CommandRun& run) {
    source::SourceInstance instance;
    try {
        instance = loadSourceInput(args.instance, sliders);
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("evaluate", args.instance, error);
        return 1;
    } catch (const std::exception& error) {
        return failure(run, args.instance.path, error);
    }
    return evaluateLoaded(instance, sliders, args, run);
}

// What scoring a set reads: every file of the set's folder, and the
// solutions of the solutions folder.
NamedPaths filesRead(const experiment::SetEvaluateRequest& request) {
    NamedPaths read;
    auto add = [&read](const std::string& folder, const char* what, bool solutionsOnly) {
        try {
            for (const sets::FolderEntry& entry : sets::listFolder(folder))
                if (!solutionsOnly || entry.name.ends_with(".txt") || entry.name.ends_with(".json"))
                    read.emplace_back(what, sets::pathInFolder(folder, entry.name));
        } catch (const Error&) {
            // A folder that cannot be listed is reported by the scoring itself.
        }
    };
    add(request.setFolder, "a file of the set", false);
    add(request.solutionsFolder, "a solution", true);
    return read;
}

int runEvaluateOnSet(const EvaluateArguments& args, bool slidersGiven, CommandRun& run) {
    if (args.json)
        throw ArgumentError("--json", "only for one solution; for a set, --csv FILE writes the "
                                      "table (results.json of solve holds the same as JSON)");
    checkTableOptions(args.table);
    experiment::SetEvaluateRequest request;
    request.setFolder = args.instance.path;
    request.solutionsFolder = args.solutionPath;
    request.sliders = parseSliderList(args.instance.slidersText);
    request.slidersGiven = slidersGiven;
    request.bodyCheck = args.instance.skipBodyCheck ? BodyCheck::Skip : BodyCheck::Refuse;
    request.jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
    request.bound = boundSettingsOf(args.params);
    const bounds::BoundCache cache(boundCacheFolder(args.cache));
    request.boundCache = &cache;
    checkOutputs({{"--csv", args.csvPath}}, filesRead(request), args.force);
    return runEvaluateSet(request, args.csvPath, args.table, run);
}

} // namespace

void addEvaluateCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<EvaluateArguments>();
    CLI::App* command = app.add_subcommand(
        "evaluate", "Check a solution of an instance: routes, loads, findings and cost (exit 0 "
                    "feasible, 3 infeasible, 1 unreadable file, 2 bad arguments)");
    command
        ->add_option("instance", args->instance.path,
                     "Instance file (its seed is rebuilt), or a set folder")
        ->required();
    command
        ->add_option("solution", args->solutionPath,
                     "Solution: route text as \"Read Sol.\" reads it, or a .json solution; for "
                     "a set, the folder of solutions (<name>.txt, or else <name>.json)")
        ->required();
    addInstanceOptions(*command, args->instance);
    addFormatOption(*command, args->instance);
    command->add_flag("--json", args->json, "Print the report as one JSON object");
    command->add_option("--csv", args->csvPath, "A set: write the table of scores to this file")
        ->check(nonEmptyPath());
    command->add_flag("--force", args->force, "A set: replace the --csv file");
    command
        ->add_option("--jobs", args->jobs,
                     "A set: instances scored at once (default: the machine's cores)")
        ->check(wholeNumberIn(1, 4096));
    addTableOptions(*command, args->table);
    command->add_option("--param", args->params,
                        "A set: bound_nodes=N, the lower bound's parameter as given to solve "
                        "(default 2000; 0: the separate bounds only)");
    addBoundCacheOptions(*command, args->cache);
    command->callback([args, command, &run] {
        const bool slidersGiven = command->get_option("--sliders")->count() > 0;
        if (namesFolder(args->instance.path)) {
            run.exitStatus = runEvaluateOnSet(*args, slidersGiven, run);
            return;
        }
        for (const char* name : {"--csv", "--force", "--jobs", "--table", "--group-by",
                                 "--per-instance", "--param", "--bound-cache", "--no-bound-cache"})
            if (command->get_option(name)->count() > 0)
                throw ArgumentError(name, "only for a set folder; " + args->instance.path +
                                              " is a single instance file");
        checkOrder(*args);
        const SliderPositions sliders = chooseSliders(args->instance, "evaluate", run.err);
        run.exitStatus = runEvaluate(*args, sliders, run);
    });
}

} // namespace lrp::cli
