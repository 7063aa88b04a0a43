/*
 * Runs the solve of a whole set and turns its result into messages, tables and an exit status. The
 * request gets its stop flag, progress line and warning output here, then solveSet does the work.
 * Afterwards the progress line is cleared before other messages appear, warnings and failed
 * instances are listed, and either the stopped or the finished ending follows. Messages go to
 * run.err and the tables alone to run.out, so redirected output holds nothing else.
 */
#include "cli/solve_set.hpp"

#include "cli/failure_output.hpp"
#include "cli/progress_line.hpp"
#include "cli/stop_signals.hpp"
#include "experiment/set_solve.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"

#include <cstdio>
#include <ostream>

namespace lrp::cli {

namespace {

constexpr const char* kSolve = "lrpcity-cli solve";

// Goes through the rows and names each one that is not "solved". A "no_plan" row gets a fixed
// wording; a row with another status shows its own error text.
void reportFailures(const experiment::SetSolveResult& result,
                    const experiment::SetSolveRequest& job, CommandRun& run) {
    for (const experiment::ResultRow& row : result.results.rows) {
        const std::string status = row.text("status");
        if (status == "solved") continue;
        run.err << kSolve << ": "
                << placedText(sets::pathInFolder(job.setFolder, row.text("file")),
                              status == "no_plan" ? "no feasible solution found"
                                                  : row.text("error"))
                << '\n';
    }
}

// Builds the summary used by both endings, leaving out the counts that are zero, for example "12
// solved, 1 without a plan (4 jobs, 8.3 s)".
std::string tally(const experiment::SetSolveResult& result,
                  const experiment::SetSolveRequest& job) {
    char timing[64];
    std::snprintf(timing, sizeof timing, "%.1f s", result.seconds);
    std::string text = std::to_string(result.solved) + " solved";
    if (result.kept > 0) text += ", " + std::to_string(result.kept) + " kept from an earlier run";
    if (result.failed > 0) text += ", " + std::to_string(result.failed) + " without a plan";
    return text + " (" + std::to_string(job.jobs) + (job.jobs == 1 ? " job, " : " jobs, ") +
           timing + ")";
}

} // namespace

// Avoids naming the file twice: for file "a.txt", the text "a.txt: bad row" stays as it is, while
// "bad row" becomes "a.txt: bad row".
std::string placedText(const std::string& file, const std::string& text) {
    return text.starts_with(file + ":") ? text : file + ": " + text;
}

int runSolveSet(experiment::SetSolveRequest request, const TableOptions& table, CommandRun& run) {
    // Lives until the function returns, so a signal is still caught while the results are being
    // reported, and its name and exit status can be read below.
    StopOnSignals stopper;
    request.programVersion = std::string("lrpcity-cli ") + programVersionText();
    request.commandLine = run.commandLine;
    request.stop = stopper.flag();
    // A read-only view of the same object, not a copy, so it also shows the fields filled in after
    // this line.
    const experiment::SetSolveRequest& job = request;
    ProgressLine progress(run.err);
    request.progress = [&progress](const experiment::SetSolveProgress& p) {
        progress.show("solving", p.done, p.total, p.seconds);
    };
    request.warn = warningsTo(run.err, "solve");
    experiment::SetSolveResult result;
    try {
        result = experiment::solveSet(request);
    } catch (const ArgumentError&) {
        progress.clear();
        throw; // no instance in the set's folder: a bad argument, exit 2
    } catch (const Error& error) {
        progress.clear();
        return printFailure(run.err, "solve", error);
    }
    progress.clear();
    if (result.slidersOverridden > 0)
        run.err << kSolve << ": --sliders replaced the manifest's sliders of "
                << result.slidersOverridden << " instances\n";
    // Each names its file with the set's folder.
    for (const std::string& warning : result.warnings)
        run.err << kSolve << ": warning: " << warning << '\n';
    // The cache is optional; a null pointer means the run had none.
    if (job.boundCache != nullptr)
        if (const std::string warning = job.boundCache->warning(); !warning.empty())
            run.err << kSolve << ": warning: " << warning << '\n';
    reportFailures(result, job, run);
    // A stopped run returns before the tables are printed. The status is 128 plus the signal, so
    // 130 after SIGINT.
    if (result.stopped) {
        run.err << kSolve << ": stopped by " << stopper.name() << ": " << tally(result, job)
                << "; the plans written are kept in " << job.outputFolder
                << ", the instances being solved left no file; run the same command again to "
                   "go on\n";
        return stopper.exitStatus();
    }
    run.err << kSolve << ": " << tally(result, job) << "; plans, " << experiment::kResultsCsv
            << " and " << experiment::kResultsJson << " in " << job.outputFolder << '\n';
    run.out << resultTables(table, experiment::ResultsKind::Solve, result.results.rows);
    // 3, not 1: the results are written and list the instances without a
    // plan, which a failed run (1) never leaves.
    return result.failed == 0 ? 0 : 3;
}

} // namespace lrp::cli
