/*
 * Carries one solve from its job description to an exit status. The output paths are probed first,
 * the job is turned into a request, the library solves the instance, and only an outcome with a
 * plan and an empty fault list goes on to the files and the figures. Results go to `out`, while
 * progress, warnings and the reasons for writing nothing go to `log`, so the two can be redirected
 * apart. The two option parsers stand outside that path and turn text they cannot accept into an
 * ArgumentError.
 */
#include "cli/solve_job.hpp"

#include "bounds/bound_cache.hpp"
#include "cli/wording.hpp"

#include "experiment/instance_solve.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/run_record.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/gap.hpp"
#include "problem/solution.hpp"
#include "program_version.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <ostream>

namespace lrp::cli {
namespace {

// The figures as the checker reports them for the JSON form; the route text
// names the same depots and served nodes in its headers.
void printFigures(const solve::SolveOutcome& outcome, const solve::SelfCheck& check,
                  const experiment::Effort& effort, std::ostream& out) {
    const evaluate::Evaluation& judged = check.asJson;
    const solve::LowerBound& bound = outcome.bound;
    using problem::formatCents;
    const problem::Cents cost = judged.cost.total();
    out << "cost " << formatCents(cost) << " = opening " << formatCents(judged.cost.openingCost)
        << " + vehicles " << formatCents(judged.cost.vehicleCost) << " ("
        << counted(static_cast<int64_t>(judged.routes.size()), "route") << ") + length "
        << formatCents(judged.cost.length) << '\n';
    // The checker has read the solution in both forms. A second cost is printed only when the two
    // readings differ, so agreeing forms add no line.
    if (check.asText.cost.total() != cost)
        out << "cost of the route text as the checker reads it: "
            << formatCents(check.asText.cost.total()) << '\n';
    out << "travel time " << formatCents(judged.travelTime) << ", service time "
        << formatCents(judged.serviceTime) << '\n';
    out << "lower bound " << formatCents(bound.total());
    // A bound from an unfinished relaxation or from a record is shown as a total with its origin;
    // the split into opening, vehicles and length is printed for the remaining sources.
    if (bound.source == solve::BoundSource::RelaxationUnfinished)
        out << " (its relaxation stopped at its limit)";
    else if (bound.source == solve::BoundSource::Recorded)
        out << " (recorded beside the set, proven elsewhere)";
    else
        out << " = opening " << formatCents(bound.opening) << " + vehicles "
            << formatCents(bound.vehicles) << " (" << counted(bound.routes, "route")
            << ") + length " << formatCents(bound.length);
    // std::fixed stays set on the stream after this statement, and the lines below rely on it:
    // they change only the precision, so their seconds come out with three decimals.
    out << "; gap " << std::fixed << std::setprecision(2)
        << problem::gapPercent(cost, bound.total()) << " %\n";
    // Here the source is a text, unlike the enum tested above: "computed" and "set" are matched,
    // and whatever else it holds is reported as the cache.
    if (effort.boundSource == "computed")
        out << std::setprecision(3) << "bound computed in " << effort.boundSeconds << " CPU s\n";
    else
        out << "bound from the " << (effort.boundSource == "set" ? "set's table" : "cache")
            << ", not computed again\n";
    out << std::setprecision(3) << "time " << outcome.effort.seconds << " s, "
        << outcome.effort.rounds << " rounds, first solution after "
        << outcome.effort.firstFeasible.seconds << " s\n";
    if (outcome.effort.stoppedBy == solve::StopReason::Optimal)
        out << "stopped at once: the plan reaches the lower bound, no plan is cheaper (optimal)\n";
}

void printOperatorStats(const solve::SearchEffort& effort, double boundCpuSeconds,
                        std::ostream& out) {
    out << "operator        tried  improving    applied  wall s\n";
    // setw holds for a single value and is repeated for each column, while left and right persist:
    // without the switch back to right, the numbers would be left-aligned like the name.
    for (const solve::OperatorStats& op : effort.operators)
        out << std::left << std::setw(14) << op.name << std::right << ' ' << std::setw(10)
            << op.tried << ' ' << std::setw(10) << op.improving << ' ' << std::setw(10)
            << op.applied << ' ' << std::fixed << std::setprecision(3) << std::setw(8) << op.seconds
            << '\n';
    out << "depot trials " << effort.depotTrials << ", " << effort.depotTrialsAdopted
        << " led to a new best\n";
    out << std::fixed << std::setprecision(3) << "CPU time " << effort.cpuSeconds
        << " s, first solution after " << effort.firstFeasible.cpuSeconds << " s, best after "
        << effort.best.cpuSeconds << " s (round " << effort.best.round << ")\n";
    out << "lower bound CPU time " << boundCpuSeconds
        << " s (separate bounds and relaxation, its helper process included)\n";
}

// Both forms or neither: a route text beside an older JSON would disagree.
void writeFiles(const SolveJob& job, const experiment::SolvedInstance& solved) {
    const problem::Solution& solution = solved.outcome.solution;
    // Both texts are formatted before the single write call, so an exception while formatting the
    // second leaves the first unwritten too. A form whose path is empty is left out.
    std::vector<std::pair<std::string, std::string>> files;
    if (!job.outputPath.empty())
        files.emplace_back(job.outputPath, problem::formatSolutionText(solution));
    if (!job.jsonPath.empty())
        files.emplace_back(job.jsonPath, experiment::formatRecordedSolution(
                                             solved.identity, solution, solved.record));
    writeFilesAtomically(files);
}

// The request keeps a pointer to `cache` and, when progress is on, a reference to `log`, so both
// must outlive the solve that uses it.
experiment::InstanceSolveRequest requestOf(const SolveJob& job, const bounds::BoundCache& cache,
                                           std::ostream& log) {
    experiment::InstanceSolveRequest request;
    request.path = job.instance.path;
    request.format = chosenFormat(job.instance);
    request.sliders = job.sliders;
    request.slidersAssumed = job.instance.slidersAssumed;
    request.bodyCheck = job.instance.skipBodyCheck ? BodyCheck::Skip : BodyCheck::Refuse;
    // For these three limits 0 means not given: the setting then keeps the value it was
    // constructed with instead of being overwritten by 0.
    if (job.timeLimit > 0) request.settings.timeLimit = job.timeLimit;
    if (job.iterations > 0) request.settings.iterations = job.iterations;
    if (job.cpuTimeLimit > 0) request.settings.cpuTimeLimit = job.cpuTimeLimit;
    request.settings.seed = job.seed;
    request.settings.parameters = job.parameters;
    request.settings.depots = job.depots;
    request.programVersion = std::string("lrpcity-cli ") + programVersionText();
    request.stop = job.stop;
    request.textLimits = !job.outputPath.empty();
    request.boundSources.cache = &cache;
    // The carriage return makes each report overwrite the one before on the same line. No newline
    // is written here, so runSolveJob has to end the line before it logs anything else.
    if (job.progress)
        request.progress = [&log](const solve::SearchProgress& p) {
            log << "\r" << std::fixed << std::setprecision(1) << p.seconds << " s, round "
                << p.round << ", best " << problem::formatCents(p.bestCost) << std::flush;
        };
    return request;
}

} // namespace

std::vector<int> parseDepotList(const std::string& text) {
    std::vector<int> depots;
    std::size_t start = 0;
    // The test is <= so that a trailing comma is noticed: in "1,4," the start reaches 4, the size
    // of the text, and the empty item found there is refused. Without a trailing comma, as in
    // "1,4", the start ends at 4, one past the size of 3, and the loop stops. An empty text is
    // refused the same way.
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
        // stoi stops quietly at the first character it cannot use, so the count of characters used
        // is compared with the item: "4x" gives 4 with one of two used and is refused. A number
        // too large for int makes stoi throw and ends here as well.
        if (item.empty() || used != item.size() || number < 1)
            throw ArgumentError("--depots", "expected depot numbers separated by commas, "
                                            "such as 1,4,7, got " +
                                                quotedExcerpt(text));
        depots.push_back(number);
        start = comma + 1;
    }
    return depots;
}

double parseCpuTimeLimit(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, seconds);
    // from_chars ignores the locale and skips no leading spaces. Stopping before the end refuses
    // text such as "10s". It does read "nan", and both range comparisons are false for that, hence
    // the separate isfinite test.
    if (failure != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0.001 ||
        seconds > 86400)
        throw ArgumentError("--cpu-time-limit",
                            "expected seconds from 0.001 to 86400, got " + quotedExcerpt(text));
    return seconds;
}

int runSolveJob(const SolveJob& job, std::ostream& out, std::ostream& log) {
    // Found now, not after the whole search.
    checkWritable(job.outputPath);
    if (!job.jsonPath.empty()) checkWritable(job.jsonPath);
    // Declared before the solve and kept to the end of the function, because the request points to
    // it and its warning is read afterwards.
    const bounds::BoundCache cache(job.boundCacheFolder);
    const experiment::SolvedInstance solved =
        experiment::solveInstanceFile(requestOf(job, cache, log));
    const solve::SolveOutcome& outcome = solved.outcome;
    // Ends the line that the progress reports kept rewriting, so the warnings start on a line of
    // their own.
    if (job.progress) log << '\n';
    for (const std::string& warning : solved.boundWarnings)
        log << "lrpcity-cli solve: warning: " << job.instance.path << ": " << warning << '\n';
    if (const std::string warning = cache.warning(); !warning.empty())
        log << "lrpcity-cli solve: warning: " << warning << '\n';
    // Tested before the self-check is looked at, as without a plan there is nothing to check or
    // write.
    if (!outcome.found) {
        log << "lrpcity-cli solve: " << job.instance.path
            << ": no feasible solution found; nothing written\n";
        return 1;
    }
    const solve::SelfCheck& check = solved.check;
    // A plan with even one fault is withheld: the faults are listed and the function returns 1
    // before any solution file is written.
    if (!check.faults.empty()) {
        log << "lrpcity-cli solve: " << job.instance.path
            << ": the checker refuses the solution found; nothing written\n";
        for (const std::string& fault : check.faults)
            log << "  " << fault << '\n';
        return 1;
    }
    // Written before the paths are printed, so `out` names a file only once the write call has
    // returned; if it throws, nothing is reported there.
    writeFiles(job, solved);
    if (!job.outputPath.empty()) out << job.outputPath << '\n';
    if (!job.jsonPath.empty()) out << job.jsonPath << " (with the run record)\n";
    printFigures(outcome, check, solved.record.effort, out);
    if (job.stats) printOperatorStats(outcome.effort, outcome.boundCpuSeconds, out);
    return 0;
}

} // namespace lrp::cli
