#include "experiment/instance_solve.hpp"

#include "evaluate/solution_json.hpp"
#include "experiment/recorded_solution.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "sets/sha256.hpp"

#include <chrono>
#include <ctime>

namespace lrp::experiment {
namespace {

// CPU time of the calling thread: in a set run each worker solves its own
// instance, so the process's time would mix them.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void checkDepots(const std::vector<int>& depots, const problem::Problem& problem) {
    for (int number : depots)
        if (problem.depotNumbered(number) == nullptr)
            throw ArgumentError("--depots", "depot " + std::to_string(number) +
                                                " is not in the instance, which has " +
                                                std::to_string(problem.depots.size()));
}

solve::SolveSettings solverSettings(const InstanceSolveRequest& request) {
    solve::SolveSettings settings;
    settings.depots = request.settings.depots;
    settings.search.timeLimit = request.settings.timeLimit.value_or(0);
    settings.search.rounds = request.settings.iterations.value_or(0);
    settings.search.seed = request.settings.seed;
    settings.search.progress = request.progress;
    return settings;
}

ResultFigures resultOf(const solve::SolveOutcome& outcome, const solve::SelfCheck& check,
                       bool writable) {
    ResultFigures result;
    const solve::LowerBound& bound = outcome.bound;
    result.lowerBound = {bound.total(), bound.opening, bound.vehicles, bound.routes, bound.length};
    if (!outcome.found) return result;
    const evaluate::Evaluation& judged = check.asJson;
    result.feasible = writable;
    result.cost = judged.cost.total();
    result.openingCost = judged.cost.openingCost;
    result.vehicleCost = judged.cost.vehicleCost;
    result.length = judged.cost.length;
    result.travelTime = judged.travelTime;
    result.serviceTime = judged.serviceTime;
    result.routes = static_cast<int>(judged.routes.size());
    for (const evaluate::DepotFigures& depot : judged.openDepots)
        result.openDepots.push_back({depot.number, depot.load, depot.capacity, depot.routes});
    result.gapPercent = gapPercent(result.cost, bound.total());
    return result;
}

} // namespace

SolvedInstance solveInstanceFile(const InstanceSolveRequest& request) {
    const LoadedInstance city = loadInstanceFile(request.path, request.sliders, request.bodyCheck);
    SolvedInstance solved;
    solved.identity = identityOfFile(request.path, city.seed, request.sliders);
    solved.stats = sets::statsOf(*city.store);
    const problem::Problem problem = problem::buildProblem(*city.store);
    checkDepots(request.settings.depots, problem);

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    solved.outcome = solve::solveProblem(problem, solverSettings(request));
    Effort& effort = solved.record.effort;
    effort.cpuSeconds = threadCpuSeconds() - cpuStart;
    effort.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    effort.rounds = solved.outcome.rounds;
    effort.interrupted = request.stop != nullptr && request.stop->load();
    if (solved.outcome.found) {
        effort.firstFeasibleSeconds = solved.outcome.firstFoundSeconds;
        solved.check = solve::checkSolution(problem, solved.outcome.solution);
    }
    solved.record.programVersion = request.programVersion;
    solved.record.settings = request.settings;
    solved.record.result = resultOf(solved.outcome, solved.check, solved.writable());
    return solved;
}

void writeSolvedInstance(const SolvedInstance& solved, const std::string& textPath,
                         const std::string& jsonPath) {
    writeBytesAtomically(textPath, problem::formatSolutionText(solved.outcome.solution));
    writeBytesAtomically(
        jsonPath, formatRecordedSolution(solved.identity, solved.outcome.solution, solved.record));
}

} // namespace lrp::experiment
