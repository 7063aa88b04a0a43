// lrpcity-cli solve: finds a feasible, cheap plan of depots and routes for an
// instance and writes it as the route text the window draws (and as JSON).
#include "cli/bound_cache_options.hpp"
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/option_checks.hpp"
#include "cli/progress_line.hpp"
#include "cli/solve_job.hpp"
#include "cli/solve_set.hpp"
#include "cli/stop_signals.hpp"
#include "files/file_names.hpp"
#include "model/errors.hpp"
#include "sets/work_pool.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sys/stat.h>

namespace lrp::cli {
namespace {

constexpr double kDefaultTimeLimit = 3.0;

// The options as typed; checked and converted only once CLI11 is done.
struct SolveArguments {
    InstanceInput instance;
    std::string outputPath;
    std::string jsonPath;
    double timeLimit = kDefaultTimeLimit;
    // Text, so that empty can mean not given; parseCpuTimeLimit converts it later.
    std::string cpuTimeLimitText;
    // 0 means no limit on rounds; the option itself accepts 1 and up.
    long iterations = 0;
    uint32_t seed = 1;
    std::string depotsText;
    std::vector<std::string> params; // name=value
    // A set folder only.
    int jobs = 0;
    // Has two meanings: for one file it lets existing solution files be replaced, for a set it
    // solves the finished instances again.
    bool force = false;
    TableOptions table;
    bool stats = false;
    BoundCacheOptions cache;
};

// How the options were given, for the checks that depend on it.
struct GivenOptions {
    // Whether it was typed, which the value cannot tell: a typed 3 equals the default.
    bool timeLimit = false;
    bool sliders = false;
    std::vector<std::string> setOnly; // set-only options given
};

// Turns the typed options into a job, for a single file and for a set alike, and throws on the
// first bad one. No search starts here, so a mistake costs no solving time.
SolveJob checkedJob(const SolveArguments& args, bool timeLimitGiven, const std::ostream& err) {
    SolveJob job;
    job.instance = args.instance;
    job.sliders = parseSliderList(args.instance.slidersText);
    if (args.outputPath.empty() && args.jsonPath.empty())
        throw ArgumentError("--output", "expected the route text file (-o FILE), or --json FILE "
                                        "alone for a plan in JSON only");
    // JSON alone lifts the route text's limits on routes and nodes per route.
    if (!args.outputPath.empty()) job.outputPath = solutionFileName(args.outputPath);
    job.jsonPath = args.jsonPath;
    if (!args.cpuTimeLimitText.empty()) job.cpuTimeLimit = parseCpuTimeLimit(args.cpuTimeLimitText);
    // A round count alone makes the run depend on nothing but the seed; a CPU
    // limit alone is not cut short by the default wall limit.
    const bool otherLimit = args.iterations > 0 || job.cpuTimeLimit > 0;
    // 0 means no wall limit. With no limit typed the run gets 3 seconds; with --iterations 500
    // alone it gets 0 and ends by rounds; with --iterations 500 --time-limit 5 both limits are
    // kept.
    job.timeLimit = otherLimit && !timeLimitGiven ? 0 : args.timeLimit;
    job.iterations = args.iterations;
    job.seed = args.seed;
    if (!args.depotsText.empty()) job.depots = parseDepotList(args.depotsText);
    // Applied in the order typed, one assignment at a time, onto the job's default parameters.
    for (const std::string& assignment : args.params)
        solve::setParameter(job.parameters, assignment);
    job.progress = showsProgress(err);
    job.stats = args.stats;
    job.boundCacheFolder = boundCacheFolder(args.cache);
    // Last, once every argument is known good. A set's plans are its results
    // folder's own, replaced by resuming runs.
    if (!namesFolder(args.instance.path))
        checkOutputs({{"--output", job.outputPath}, {"--json", job.jsonPath}},
                     {{"the instance file", args.instance.path}}, args.force);
    return job;
}

// Runs one job and turns its outcome into an exit status. A run ended by a signal reports the
// signal's status even when a plan was written, so a caller can tell it from a search that ended
// by its own limits.
int runJob(SolveJob job, CommandRun& run) {
    // Declared before the try so that it outlives the search, which watches its flag through
    // job.stop.
    StopOnSignals stopper;
    job.stop = stopper.flag();
    try {
        const int status = runSolveJob(job, run.out, run.err);
        if (stopper.received() == 0) return status;
        run.err << "lrpcity-cli solve: stopped by " << stopper.name()
                << (status == 0 ? ": the best plan found so far is written\n"
                                : ": nothing written\n");
        return stopper.exitStatus();
    } catch (const ArgumentError&) {
        // Handlers are tried in order, so the two specific ones must stay above std::exception,
        // which would otherwise take a bad argument as a failed run.
        throw; // a depot the instance lacks: a bad argument, exit 2
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("solve", job.instance, error);
        return 1;
    } catch (const std::exception& failure) {
        return printFailure(run.err, "solve", failure, job.instance.path, "nothing written");
    }
}

// Copies only the limits that are in force: a 0 in the job means none, and the setting then keeps
// its own default instead of recording a limit of zero.
experiment::RunSettings runSettingsOf(const SolveJob& job) {
    experiment::RunSettings settings;
    if (job.timeLimit > 0) settings.timeLimit = job.timeLimit;
    if (job.cpuTimeLimit > 0) settings.cpuTimeLimit = job.cpuTimeLimit;
    if (job.iterations > 0) settings.iterations = job.iterations;
    settings.seed = job.seed;
    settings.depots = job.depots;
    settings.parameters = job.parameters;
    return settings;
}

// Solves a whole set. It borrows checkedJob for the parsing and checks that a single file gets,
// then carries the results into the set's request; the job itself is never run.
int runSolveOnSet(const SolveArguments& args, const GivenOptions& given, CommandRun& run) {
    // Refused before checkedJob, which accepts --json in place of --output. With it ruled out,
    // checkedJob's own test makes --output required for a set.
    if (!args.jsonPath.empty())
        throw ArgumentError("--json", "a set's plans are always written as JSON too, beside the "
                                      "route text in the results folder; leave it out");
    checkTableOptions(args.table);
    const SolveJob single = checkedJob(args, given.timeLimit, run.err);
    experiment::SetSolveRequest request;
    request.setFolder = args.instance.path;
    // The folder as typed, not the job's output path, which solutionFileName has turned into a
    // route text's name.
    request.outputFolder = args.outputPath;
    request.sliders = single.sliders;
    request.slidersGiven = given.sliders;
    request.bodyCheck = args.instance.skipBodyCheck ? BodyCheck::Skip : BodyCheck::Refuse;
    request.settings = runSettingsOf(single);
    request.jobs = args.jobs > 0 ? args.jobs : sets::defaultJobCount();
    request.redo = args.force;
    // The request keeps only a pointer to the cache, so the cache must stay in this scope until
    // runSolveSet returns.
    const bounds::BoundCache cache(single.boundCacheFolder);
    request.boundCache = &cache;
    return runSolveSet(request, args.table, run);
}

// The route text's name takes .txt: `-o /dev/null` would write
// /dev/null.txt beside the device. (A folder is left to the writer, which
// refuses it by name, or writes FOLDER.txt beside it as the rule says.)
void refuseOtherThanAFile(const std::string& output) {
    // The keyword struct is needed because the function stat hides the type of the same name. A
    // path that does not exist passes, as the file is yet to be made, and stat follows links, so a
    // link is judged by its target.
    struct stat status {};
    if (output.empty() || ::stat(output.c_str(), &status) != 0 || S_ISREG(status.st_mode) ||
        S_ISDIR(status.st_mode))
        return;
    throw ArgumentError("--output", output +
                                        ": is not a regular file (a device, a fifo or a socket); "
                                        "name the file the plan is written to");
}

// Of these, --force also works for a single file; the others are refused there by the callback in
// addSolveCommand.
void addSetOptions(CLI::App& command, SolveArguments& args) {
    command
        .add_option("--jobs", args.jobs,
                    "A set folder: instances solved at once (default: the machine's cores)")
        ->check(wholeNumberIn(1, 4096));
    command.add_flag("--force", args.force,
                     "Replace the solution files; for a set folder, solve again the instances "
                     "already solved in the results folder");
    addTableOptions(command, args.table);
}

void addOptions(CLI::App& command, SolveArguments& args) {
    command
        .add_option("instance", args.instance.path,
                    "Instance file (its seed is rebuilt), or a set folder: every instance its "
                    "manifest lists, or every .dat file")
        ->required();
    addInstanceOptions(command, args.instance);
    addFormatOption(command, args.instance);
    command
        .add_option("-o,--output", args.outputPath,
                    "The solution file the window reads (its extension becomes .txt); for a set, "
                    "the results folder; may be left out with --json")
        ->check(nonEmptyPath());
    command
        .add_option("--json", args.jsonPath,
                    "Also write the solution as JSON, naming each route's depot and tasks, with "
                    "the run record (alone, the plan may exceed the route text's limits)")
        ->check(nonEmptyPath());
    addRealOption(command, "--time-limit", args.timeLimit, "Seconds of search (default 3)", 0.001,
                  86400.0);
    command.add_option("--cpu-time-limit", args.cpuTimeLimitText,
                       "CPU seconds of search (0.001 to 86400); fair on a busy machine");
    // The bounds are long literals to match the field's type.
    command
        .add_option("--iterations", args.iterations,
                    "Rounds of search; alone, the result depends only on the instance and "
                    "--seed")
        ->check(wholeNumberIn(1L, 1000000000L));
    command.add_option("--seed", args.seed, "Seed of the search (default 1)");
    command.add_option("--depots", args.depotsText,
                       "Candidate depot numbers, separated by commas (default: all)");
    // CLI11 lets an option that fills a vector take several words. Turned off here, so each
    // --param takes one: in `--param a=1 city.dat` the file name stays the instance instead of
    // becoming a second assignment.
    command
        .add_option("--param", args.params,
                    "name=value: one of the search's numbers (docs/solver.md lists them); "
                    "may be repeated")
        ->allow_extra_args(false);
    command.add_flag("--stats", args.stats,
                     "Also print what each move operator tried, improved and applied");
    addBoundCacheOptions(command, args.cache);
}

} // namespace

// Registers the options and a callback that chooses between the two kinds of run once the instance
// path is known. The callback shares ownership of the arguments, while the CommandRun is held by
// reference and must live until parsing ends.
void addSolveCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<SolveArguments>();
    CLI::App* command = app.add_subcommand(
        "solve", "Find depots and routes that serve every task, and write them as a solution");
    addOptions(*command, *args);
    addSetOptions(*command, *args);
    command->callback([args, command, &run] {
        GivenOptions given;
        // get_option throws for a name that was not registered, so the names here and in the list
        // below must match those the add functions use.
        given.timeLimit = command->get_option("--time-limit")->count() > 0;
        given.sliders = command->get_option("--sliders")->count() > 0;
        for (const char* name : {"--jobs", "--table", "--group-by", "--per-instance"})
            if (command->get_option(name)->count() > 0) given.setOnly.push_back(name);
        // Decided by the path alone. The set branch returns early, so the checks below concern a
        // single file.
        if (namesFolder(args->instance.path)) {
            run.exitStatus = runSolveOnSet(*args, given, run);
            return;
        }
        if (!given.setOnly.empty())
            throw ArgumentError(given.setOnly.front(), "only for a set folder; " +
                                                           args->instance.path +
                                                           " is a single instance file");
        // Tests the name as typed, so it must come before checkedJob changes the extension.
        refuseOtherThanAFile(args->outputPath);
        SolveJob job = checkedJob(*args, given.timeLimit, run.err);
        // Replaces the positions checkedJob parsed from the text. It works on this job because
        // runJob takes its own copy, and slidersAssumed is read from this one after the run.
        job.sliders = chooseSliders(job.instance, "solve", run.err);
        run.exitStatus = runJob(job, run);
        // Said once the plan and its record (which says it too) are written.
        if (run.exitStatus == 0 && job.instance.slidersAssumed)
            noteAssumedSliders(run.err, "solve", job.instance.path);
    });
}

} // namespace lrp::cli
