/*
 * Scores a folder of solutions against a set and reports the outcome. runEvaluateSet completes the
 * request with the version, the command line and the progress and warning callbacks, hands it to
 * experiment::evaluateSet, then writes the optional CSV, the remarks on single rows, the summary
 * and the table. Remarks and summary go to run.err and the table to run.out, so the table can be
 * redirected alone. The counts in the result decide the exit status.
 */
#include "cli/evaluate_set.hpp"

#include "cli/failure_output.hpp"
#include "cli/progress_line.hpp"
#include "cli/solve_set.hpp"
#include "experiment/set_evaluate.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/set_files.hpp"

#include <chrono>
#include <cstdio>
#include <ostream>

namespace lrp::cli {

namespace {

constexpr const char* kEvaluate = "lrpcity-cli evaluate";
constexpr int kSomeInfeasible = 3; // as evaluate for one solution

// Feasible rows match none of the branches and print nothing, so a large set lists only the rows
// that need attention.
void reportRows(const experiment::SetEvaluateResult& result,
                const experiment::SetEvaluateRequest& request, CommandRun& run) {
    for (const std::string& warning : result.warnings)
        run.err << kEvaluate << ": warning: " << warning << '\n';
    for (const experiment::ResultRow& row : result.results.rows) {
        const std::string status = row.text("status");
        const std::string instance = sets::pathInFolder(request.setFolder, row.text("file"));
        if (status == "missing")
            run.err << kEvaluate << ": " << instance << ": no solution in "
                    << request.solutionsFolder << '\n';
        else if (status == "failed" || status == "unreadable")
            run.err << kEvaluate << ": " << placedText(instance, row.text("error")) << '\n';
        else if (status == "infeasible")
            run.err << kEvaluate << ": " << instance << ": infeasible (" << row.text("findings")
                    << ")\n";
    }
}

} // namespace

int runEvaluateSet(experiment::SetEvaluateRequest request, const std::string& csvPath,
                   const TableOptions& table, CommandRun& run) {
    // A steady clock, so that a change of the system time cannot distort the elapsed seconds.
    const auto start = std::chrono::steady_clock::now();
    request.programVersion = std::string("lrpcity-cli ") + programVersionText();
    request.commandLine = run.commandLine;
    ProgressLine progress(run.err);
    // Holds references to the local progress line and start time, which both outlive the
    // evaluateSet call.
    request.progress = [&](int64_t done, int64_t total) {
        progress.show(
            "scoring", done, total,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    request.warn = warningsTo(run.err, "evaluate");
    experiment::SetEvaluateResult result;
    try {
        // Tried before the scoring, so that a bad CSV path fails at once and not after all the
        // work.
        if (!csvPath.empty()) checkWritable(csvPath);
        result = experiment::evaluateSet(request);
        // The progress line shares run.err with the messages, so it is cleared on each way out
        // before more is printed.
        progress.clear();
        if (!csvPath.empty())
            writeBytesAtomically(
                csvPath,
                experiment::formatRowsCsv(experiment::ResultsKind::Evaluate, result.results.rows));
    } catch (const ArgumentError&) {
        progress.clear();
        throw; // no instance in the set's folder: a bad argument, exit 2
    } catch (const Error& error) {
        progress.clear();
        return printFailure(run.err, "evaluate", error);
    }
    if (result.slidersOverridden > 0)
        run.err << kEvaluate << ": --sliders replaced the manifest's sliders of "
                << result.slidersOverridden << " instances\n";
    reportRows(result, request, run);
    run.err << kEvaluate << ": " << result.results.rows.size() << " instances: " << result.feasible
            << " feasible, " << result.infeasible << " infeasible, ";
    if (result.unreadable > 0) run.err << result.unreadable << " unreadable, ";
    run.err << result.missing << " missing";
    if (result.failedInstances > 0) run.err << ", " << result.failedInstances << " not read";
    if (!csvPath.empty()) run.err << "; table in " << csvPath;
    run.err << '\n';
    // Asked only after the scoring, when the cache has been used. A request without a cache skips
    // this.
    if (request.boundCache != nullptr)
        if (const std::string warning = request.boundCache->warning(); !warning.empty())
            run.err << kEvaluate << ": warning: " << warning << '\n';
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", result.boundSeconds);
    run.err << kEvaluate << ": lower bounds: " << result.boundsComputed << " computed (" << seconds
            << " CPU s), " << result.boundsFromCache << " from the cache, " << result.boundsFromSet
            << " from the set\n";
    run.out << resultTables(table, experiment::ResultsKind::Evaluate, result.results.rows);
    // An instance that could not be read outranks the solutions' findings: one such instance and
    // two infeasible solutions give 1, while a single missing solution alone gives 3.
    if (result.failedInstances > 0) return 1;
    return result.infeasible + result.unreadable + result.missing > 0 ? kSomeInfeasible : 0;
}

} // namespace lrp::cli
