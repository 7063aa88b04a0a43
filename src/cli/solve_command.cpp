// lrpcity-cli solve: finds a feasible, cheap plan of depots and routes for an
// instance and writes it as the route text the window draws (and as JSON).
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/progress_line.hpp"
#include "cli/solve_job.hpp"
#include "files/file_names.hpp"
#include "model/errors.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace lrp::cli {
namespace {

constexpr double kDefaultTimeLimit = 3.0;

// The options as typed; checked and converted only once CLI11 is done.
struct SolveArguments {
    InstanceInput instance;
    std::string outputPath;
    std::string jsonPath;
    double timeLimit = kDefaultTimeLimit;
    std::string cpuTimeLimitText;
    long iterations = 0;
    uint32_t seed = 1;
    std::string depotsText;
    std::vector<std::string> params; // name=value
};

SolveJob checkedJob(const SolveArguments& args, bool timeLimitGiven, const std::ostream& err) {
    SolveJob job;
    job.instance = args.instance;
    job.sliders = parseSliderList(args.instance.slidersText);
    job.outputPath = solutionFileName(args.outputPath);
    job.jsonPath = args.jsonPath;
    if (!args.cpuTimeLimitText.empty()) job.cpuTimeLimit = parseCpuTimeLimit(args.cpuTimeLimitText);
    // A round count alone makes the run depend on nothing but the seed; a CPU
    // limit alone is not cut short by the default wall limit.
    const bool otherLimit = args.iterations > 0 || job.cpuTimeLimit > 0;
    job.timeLimit = otherLimit && !timeLimitGiven ? 0 : args.timeLimit;
    job.iterations = args.iterations;
    job.seed = args.seed;
    if (!args.depotsText.empty()) job.depots = parseDepotList(args.depotsText);
    for (const std::string& assignment : args.params)
        solve::setParameter(job.parameters, assignment);
    job.progress = showsProgress(err);
    return job;
}

int runJob(const SolveJob& job, CommandRun& run) {
    try {
        return runSolveJob(job, run.out, run.err);
    } catch (const ArgumentError&) {
        throw; // a depot the instance lacks: a bad argument, exit 2
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("solve", job.instance, error);
        return 1;
    } catch (const std::exception& failure) {
        return printFailure(
            run.err, "lrpcity-cli solve: " + job.instance.path + ": nothing written", failure);
    }
}

void addOptions(CLI::App& command, SolveArguments& args) {
    command.add_option("instance", args.instance.path, "Instance file: its seed is rebuilt")
        ->required();
    addInstanceOptions(command, args.instance);
    command
        .add_option("-o,--output", args.outputPath,
                    "The solution file the window reads (its extension becomes .txt)")
        ->required();
    command.add_option("--json", args.jsonPath,
                       "Also write the solution as JSON, naming each route's depot and tasks");
    command.add_option("--time-limit", args.timeLimit, "Seconds of search (default 3)")
        ->check(CLI::Range(0.001, 86400.0));
    command.add_option("--cpu-time-limit", args.cpuTimeLimitText,
                       "CPU seconds of search (0.001 to 86400); fair on a busy machine");
    command
        .add_option("--iterations", args.iterations,
                    "Rounds of search; alone, the result depends only on the instance and "
                    "--seed")
        ->check(CLI::Range(1L, 1000000000L));
    command.add_option("--seed", args.seed, "Seed of the search (default 1)");
    command.add_option("--depots", args.depotsText,
                       "Candidate depot numbers, separated by commas (default: all)");
    command
        .add_option("--param", args.params,
                    "name=value: one of the search's numbers (docs/solver.md lists them); "
                    "may be repeated")
        ->allow_extra_args(false);
}

} // namespace

void addSolveCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<SolveArguments>();
    CLI::App* command = app.add_subcommand(
        "solve", "Find depots and routes that serve every task, and write them as a solution");
    addOptions(*command, *args);
    CLI::Option* timeLimit = command->get_option("--time-limit");
    command->callback([args, timeLimit, &run] {
        run.exitStatus = runJob(checkedJob(*args, timeLimit->count() > 0, run.err), run);
    });
}

} // namespace lrp::cli
