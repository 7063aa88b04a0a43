// lrpcity-cli evaluate: rebuilds an instance, reads a solution of it (route
// text or JSON), checks it and prints its figures and findings. Exit 0
// feasible, 3 read but infeasible, 1 a file could not be read, 2 bad arguments.
#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "cli/generate_arguments.hpp"
#include "cli/instance_input.hpp"
#include "evaluate/report.hpp"
#include "evaluate/solution_check.hpp"
#include "evaluate/solution_reading.hpp"
#include "model/errors.hpp"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace lrp::cli {
namespace {

inline constexpr int kInfeasible = 3;

struct EvaluateArguments {
    InstanceInput instance;
    std::string solutionPath;
    bool json = false;
};

int failure(CommandRun& run, const std::string& path, const std::exception& error) {
    return printFailure(run.err, "lrpcity-cli evaluate: " + path + ": nothing evaluated", error);
}

int evaluateLoaded(const Store& store, const EvaluateArguments& args, CommandRun& run) {
    evaluate::ReadSolution read;
    try {
        read = evaluate::readSolution(args.solutionPath);
    } catch (const std::exception& error) {
        return failure(run, args.solutionPath, error);
    }
    const problem::Problem problem = problem::buildProblem(store);
    const evaluate::Evaluation evaluation =
        evaluate::checkReadSolution(problem, std::move(read)).evaluation;
    run.out << (args.json ? evaluate::formatEvaluationJson(problem, evaluation)
                          : evaluate::formatEvaluationText(problem, evaluation));
    return evaluation.feasible() ? 0 : kInfeasible;
}

int runEvaluate(const EvaluateArguments& args, const SliderPositions& sliders, CommandRun& run) {
    LoadedInstance city;
    try {
        city = loadInstanceInput(args.instance, sliders);
    } catch (const InstanceBodyError& error) {
        run.err << bodyMismatchMessage("evaluate", args.instance, error);
        return 1;
    } catch (const std::exception& error) {
        return failure(run, args.instance.path, error);
    }
    return evaluateLoaded(*city.store, args, run);
}

} // namespace

void addEvaluateCommand(CLI::App& app, CommandRun& run) {
    auto args = std::make_shared<EvaluateArguments>();
    CLI::App* command = app.add_subcommand(
        "evaluate", "Check a solution of an instance: routes, loads, findings and cost (exit 0 "
                    "feasible, 3 infeasible, 1 unreadable file, 2 bad arguments)");
    command->add_option("instance", args->instance.path, "Instance file: its seed is rebuilt")
        ->required();
    command
        ->add_option("solution", args->solutionPath,
                     "Solution: route text as \"Read Sol.\" reads it, or a .json solution")
        ->required();
    addInstanceOptions(*command, args->instance);
    command->add_flag("--json", args->json, "Print the report as one JSON object");
    command->callback([args, &run] {
        const SliderPositions sliders = parseSliderList(args->instance.slidersText);
        run.exitStatus = runEvaluate(*args, sliders, run);
    });
}

} // namespace lrp::cli
