#include "cli/solve_job.hpp"

#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "problem/problem.hpp"
#include "problem/solution.hpp"
#include "solve/solver.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iomanip>
#include <ostream>

namespace lrp::cli {
namespace {

void checkDepots(const std::vector<int>& depots, const problem::Problem& problem) {
    for (int number : depots)
        if (problem.depotNumbered(number) == nullptr)
            throw CLI::ValidationError("--depots", "depot " + std::to_string(number) +
                                                       " is not in the instance, which has " +
                                                       std::to_string(problem.depots.size()));
}

void printFigures(const solve::SolveOutcome& outcome, std::ostream& out) {
    const solve::DrivenSolution& driven = outcome.driven;
    const solve::LowerBound& bound = outcome.bound;
    double travel = 0, service = 0;
    for (const auto& route : driven.routes) {
        travel += route.travelTime;
        service += route.serviceTime;
    }
    out << std::fixed << std::setprecision(2);
    out << "cost " << driven.cost() << " = opening " << driven.openingCost << " + vehicles "
        << driven.vehicleCost << " (" << driven.routes.size() << " routes) + length "
        << driven.length << '\n';
    out << "travel time " << travel << ", service time " << service << '\n';
    out << "lower bound " << bound.total() << " = opening " << bound.opening << " + vehicles "
        << bound.vehicles << " (" << bound.routes << " routes) + length " << bound.length
        << "; gap " << 100.0 * (driven.cost() - bound.total()) / bound.total() << " %\n";
    out << std::setprecision(3) << "time " << outcome.seconds << " s, " << outcome.rounds
        << " rounds, first solution after " << outcome.firstFoundSeconds << " s\n";
}

void writeFiles(const SolveJob& job, const problem::Solution& solution) {
    writeBytesAtomically(job.outputPath, problem::formatSolutionText(solution));
}

solve::SolveSettings settingsOf(const SolveJob& job, std::ostream& log) {
    solve::SolveSettings settings;
    settings.depots = job.depots;
    settings.search.timeLimit = job.timeLimit;
    settings.search.rounds = job.iterations;
    settings.search.seed = job.seed;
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
            throw CLI::ValidationError("--depots", "expected depot numbers separated by commas, "
                                                   "such as 1,4,7, got '" +
                                                       text + "'");
        depots.push_back(number);
        start = comma + 1;
    }
    return depots;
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
    writeFiles(job, outcome.solution);
    out << job.outputPath << '\n';
    printFigures(outcome, out);
    return 0;
}

} // namespace lrp::cli
