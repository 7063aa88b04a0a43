#include "cli/solve_job.hpp"

#include "evaluate/solution_json.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "problem/problem.hpp"
#include "problem/solution.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <ostream>

namespace lrp::cli {
namespace {

void checkDepots(const std::vector<int>& depots, const problem::Problem& problem) {
    for (int number : depots)
        if (problem.depotNumbered(number) == nullptr)
            throw ArgumentError("--depots", "depot " + std::to_string(number) +
                                                " is not in the instance, which has " +
                                                std::to_string(problem.depots.size()));
}

// How far above the bound, in percent; a plan as cheap as the bound shows 0,
// not a rounding residue below it.
double gapPercent(double cost, double bound) {
    if (bound <= 0) return 0;
    const double gap = 100.0 * (cost - bound) / bound;
    return gap < 0 && gap > -1e-6 ? 0.0 : gap;
}

// The figures as the checker reports them for the JSON form; the route text
// names the same depots and served nodes in its headers.
void printFigures(const solve::SolveOutcome& outcome, const solve::SelfCheck& check,
                  std::ostream& out) {
    const evaluate::Evaluation& judged = check.asJson;
    const solve::LowerBound& bound = outcome.bound;
    const double cost = judged.cost.total();
    out << std::fixed << std::setprecision(2);
    out << "cost " << cost << " = opening " << judged.cost.openingCost << " + vehicles "
        << judged.cost.vehicleCost << " (" << judged.routes.size() << " routes) + length "
        << judged.cost.length << '\n';
    if (check.asText.cost.total() != cost)
        out << "cost of the route text as the checker reads it: " << check.asText.cost.total()
            << '\n';
    out << "travel time " << judged.travelTime << ", service time " << judged.serviceTime << '\n';
    out << "lower bound " << bound.total() << " = opening " << bound.opening << " + vehicles "
        << bound.vehicles << " (" << bound.routes << " routes) + length " << bound.length
        << "; gap " << gapPercent(cost, bound.total()) << " %\n";
    out << std::setprecision(3) << "time " << outcome.effort.seconds << " s, "
        << outcome.effort.rounds << " rounds, first solution after "
        << outcome.effort.firstFeasible.seconds << " s\n";
}

void writeFiles(const SolveJob& job, const problem::Solution& solution) {
    if (!job.jsonPath.empty())
        writeBytesAtomically(job.jsonPath, evaluate::formatSolutionJson(solution));
    writeBytesAtomically(job.outputPath, problem::formatSolutionText(solution));
}

solve::SolveSettings settingsOf(const SolveJob& job, std::ostream& log) {
    solve::SolveSettings settings;
    settings.depots = job.depots;
    settings.search.timeLimit = job.timeLimit;
    settings.search.cpuTimeLimit = job.cpuTimeLimit;
    settings.search.rounds = job.iterations;
    settings.search.seed = job.seed;
    settings.search.parameters = job.parameters;
    if (job.progress)
        settings.search.progress = [&log](const solve::SearchProgress& p) {
            log << "\r" << std::fixed << std::setprecision(1) << p.seconds << " s, round "
                << p.round << ", best " << std::setprecision(2) << p.bestCost << std::flush;
        };
    return settings;
}

} // namespace

std::vector<int> parseDepotList(const std::string& text) {
    std::vector<int> depots;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        std::size_t used = 0;
        int number = 0;
        try {
            number = std::stoi(item, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (item.empty() || used != item.size() || number < 1)
            throw ArgumentError("--depots", "expected depot numbers separated by commas, "
                                            "such as 1,4,7, got '" +
                                                text + "'");
        depots.push_back(number);
        start = comma + 1;
    }
    return depots;
}

double parseCpuTimeLimit(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, seconds);
    if (failure != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0.001 ||
        seconds > 86400)
        throw ArgumentError("--cpu-time-limit",
                            "expected seconds from 0.001 to 86400, got '" + text + "'");
    return seconds;
}

int runSolveJob(const SolveJob& job, std::ostream& out, std::ostream& log) {
    const LoadedInstance city = loadInstanceInput(job.instance, job.sliders);
    const problem::Problem problem = problem::buildProblem(*city.store);
    checkDepots(job.depots, problem);
    const solve::SolveOutcome outcome = solve::solveProblem(problem, settingsOf(job, log));
    if (job.progress) log << '\n';
    if (!outcome.found) {
        log << "lrpcity-cli solve: " << job.instance.path
            << ": no feasible solution found; nothing written\n";
        return 1;
    }
    const solve::SelfCheck check = solve::checkSolution(problem, outcome.solution);
    if (!check.faults.empty()) {
        log << "lrpcity-cli solve: " << job.instance.path
            << ": the checker refuses the solution found; nothing written\n";
        for (const std::string& fault : check.faults)
            log << "  " << fault << '\n';
        return 1;
    }
    writeFiles(job, outcome.solution);
    out << job.outputPath << '\n';
    if (!job.jsonPath.empty()) out << job.jsonPath << '\n';
    printFigures(outcome, check, out);
    return 0;
}

} // namespace lrp::cli
