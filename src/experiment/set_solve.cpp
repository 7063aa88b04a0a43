#include "experiment/set_solve.hpp"

#include "experiment/instance_solve.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/result_rows.hpp"
#include "experiment/set_listing.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/solution.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"
#include "sets/stats_loader.hpp"
#include "sets/work_pool.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace lrp::experiment {

namespace fs = std::filesystem;

namespace {

// What is already in the results folder for one instance.
struct Earlier {
    bool kept = false; // a finished plan to keep
    std::optional<ResultRow> row;
};

std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("; ") : std::string(1, c);
    return out;
}

std::string failureText(const std::exception& failure) {
    const FailureReport report = reportOf(failure);
    return oneLine(report.notice.empty() ? report.message : report.notice + ": " + report.message);
}

// Plan files that two instances would share ("a.dat" and "a.DAT" do not,
// "a.dat" listed twice does).
void refuseSharedNames(const SetListing& listing) {
    std::map<std::string, std::string> owners;
    for (const SetEntry& entry : listing.entries) {
        const auto [it, fresh] = owners.emplace(stemOf(entry.file), entry.file);
        if (!fresh)
            throw InputOutputError(sets::pathInFolder(listing.folder, entry.file) +
                                   ": its plan files would be those of " + it->second +
                                   " (one name without its extension)");
    }
}

// A finished plan is kept only when it was made for this very file with these
// settings; anything else would mix two experiments in one table.
Earlier earlierRun(const SetEntry& entry, const SetSolveRequest& request,
                   const sets::SetFolder& output) {
    Earlier earlier;
    const std::string jsonName = planJsonName(entry.file);
    if (request.redo || !output.contains(jsonName) || !output.contains(planTextName(entry.file)))
        return earlier;
    const std::string jsonPath = output.pathOf(jsonName);
    const SolutionHeading heading = readSolutionHeading(sets::readWholeFile(jsonPath, evaluate::kMaxJsonBytes), jsonPath);
    const std::string again = "; solve again with --force, or write into another folder";
    if (!heading.instance || !heading.run)
        throw InputOutputError(jsonPath + ": holds no run record" + again);
    const InstanceIdentity& named = *heading.instance;
    if (named.sha256 != sets::digestFile(entry.path, 0).sha256 ||
        named.sliders != entry.sliders)
        throw InputOutputError(jsonPath + ": made for another instance file than " + entry.path +
                               " (or with other sliders)" + again);
    if (!(heading.run->settings == request.settings))
        throw InputOutputError(jsonPath + ": made with other settings than this run's" + again);
    const sets::InstanceStats stats =
        entry.listed
            ? entry.listed->stats
            : sets::loadFileStats(entry.path, entry.sliders, request.bodyCheck != BodyCheck::Skip)
                  .stats;
    earlier.kept = true;
    earlier.row = solveRow(named, stats, *heading.run);
    return earlier;
}

// Solves one instance into the results folder; the row says how it went.
// Nothing is written for a search that was stopped.
std::optional<ResultRow> solveOne(const SetEntry& entry, const SetSolveRequest& request,
                                  sets::SetFolder& output, const bounds::BoundSources& sources) {
    InstanceSolveRequest one;
    one.boundSources = sources;
    one.path = entry.path;
    one.sliders = entry.sliders;
    one.bodyCheck = request.bodyCheck;
    one.settings = request.settings;
    one.programVersion = request.programVersion;
    one.stop = request.stop;
    const std::string textName = planTextName(entry.file);
    const std::string jsonName = planJsonName(entry.file);
    SolvedInstance solved;
    try {
        solved = solveInstanceFile(one);
    } catch (const std::exception& failure) {
        if (request.stop != nullptr && request.stop->load()) return std::nullopt;
        ResultRow row(ResultsKind::Solve);
        setListedCells(row, entry);
        row.set("status", std::string("failed"));
        row.set("feasible", false);
        row.set("error", failureText(failure));
        return row;
    }
    if (solved.record.effort.interrupted()) return std::nullopt;
    // The record goes last: a plan counts as finished when its JSON is there,
    // so an old JSON must not outlive the text it belonged to.
    if (output.contains(jsonName)) output.remove(jsonName);
    ResultRow row = solveRow(solved.identity, solved.stats, solved.record);
    if (solved.writable()) {
        output.write(textName, problem::formatSolutionText(solved.outcome.solution), true);
        output.write(
            jsonName,
            formatRecordedSolution(solved.identity, solved.outcome.solution, solved.record), true);
    } else {
        if (output.contains(textName)) output.remove(textName);
        if (solved.outcome.found) {
            row.set("status", std::string("refused"));
            std::string faults;
            for (const std::string& fault : solved.check.faults) {
                faults += faults.empty() ? "" : "; ";
                faults += fault;
            }
            row.set("error", "the checker refuses the plan found: " + faults);
        }
    }
    return row;
}

void checkWritable(const sets::SetFolder& output) {
    if (::access(output.path().empty() ? "." : output.path().c_str(), W_OK | X_OK) != 0)
        throw InputOutputError(writeErrorText(errno, output.path()));
}

} // namespace

std::string planTextName(const std::string& instanceFile) {
    return stemOf(instanceFile) + ".txt";
}

std::string planJsonName(const std::string& instanceFile) {
    return stemOf(instanceFile) + ".json";
}

SetSolveResult solveSet(const SetSolveRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    auto secondsSoFar = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const SetListing listing = listSet(request.setFolder, request.sliders, request.slidersGiven);
    SetSolveResult result;
    result.slidersOverridden = listing.slidersOverridden;
    refuseSharedNames(listing);
    sets::SetFolder output(request.outputFolder, true);
    checkWritable(output);
    const std::size_t count = listing.entries.size();
    std::vector<std::optional<ResultRow>> rows(count);
    std::vector<std::size_t> toSolve;
    for (std::size_t i = 0; i < count; ++i) {
        Earlier earlier = earlierRun(listing.entries[i], request, output);
        if (earlier.kept) {
            rows[i] = std::move(earlier.row);
            ++result.kept;
        } else {
            toSolve.push_back(i);
        }
    }
    // The folder has results files only while they describe its plans.
    for (const char* name : {kResultsJson, kResultsCsv})
        if (output.contains(name)) output.remove(name);

    std::optional<bounds::BoundTable> table;
    if (listing.bounds) {
        std::string warning;
        table = bounds::readSetBounds(listing.folder, *listing.bounds, warning);
        if (!warning.empty()) result.warnings.push_back(warning);
    }
    const bounds::BoundSources sources{table ? &*table : nullptr, request.boundCache};

    sets::ParallelWork work;
    work.jobs = request.jobs;
    work.count = static_cast<int64_t>(toSolve.size());
    work.chunk = 1; // instances take very different times
    work.task = [&](int, int64_t position) {
        if (request.stop != nullptr && request.stop->load()) return;
        const std::size_t i = toSolve[static_cast<std::size_t>(position)];
        rows[i] = solveOne(listing.entries[i], request, output, sources);
    };
    if (request.progress)
        work.tick = [&](int64_t done) { request.progress({done, work.count, secondsSoFar()}); };
    sets::runInParallel(work);
    if (request.durable) output.sync();

    result.stopped = request.stop != nullptr && request.stop->load();
    result.results.kind = ResultsKind::Solve;
    result.results.programVersion = request.programVersion;
    result.results.commandLine = request.commandLine;
    result.results.settings = request.settings;
    for (std::size_t i = 0; i < count; ++i) {
        if (!rows[i]) continue; // stopped before or during its search
        if (rows[i]->text("status") != "solved") ++result.failed;
        result.results.rows.push_back(std::move(*rows[i]));
    }
    result.solved = static_cast<int64_t>(result.results.rows.size()) - result.kept - result.failed;
    if (!result.stopped) {
        writeResults(result.results, request.outputFolder);
        if (request.durable) output.sync();
    }
    result.seconds = secondsSoFar();
    return result;
}

} // namespace lrp::experiment
