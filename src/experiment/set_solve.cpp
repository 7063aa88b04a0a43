#include "experiment/set_solve.hpp"

#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/instance_solve.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/reference_library.hpp"
#include "experiment/result_rows.hpp"
#include "experiment/set_run.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/problem.hpp"
#include "problem/solution.hpp"
#include "sets/library_digest.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"
#include "sets/stats_loader.hpp"
#include "solve/self_check.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <sys/stat.h>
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

// In English, naming the file (a link refused, an unreadable plan).
std::string failureText(const std::exception& failure) {
    return oneLine(placedEnglishText(failure));
}

// Plan files that two instances would share ("a.dat" and "a.DAT" do not,
// "a.dat" listed twice does).
void refuseSharedNames(const SetListing& listing) {
    std::map<std::string, std::string> owners;
    for (const SetEntry& entry : listing.entries) {
        const auto [it, fresh] = owners.emplace(sets::stemOf(entry.file), entry.file);
        if (!fresh)
            throw InputOutputError(sets::pathInFolder(listing.folder, entry.file) +
                                   ": its plan files would be those of " + it->second +
                                   " (one name without its extension)");
    }
}

// What the files of a finished plan hold, when they hold what the record
// says: the route text a regular file (never a link) with exactly the
// record's routes, and the checker, run again on them, finding the figures
// the record lists. Anything else is solved again rather than listed.
bool keptPlanHolds(const SetEntry& entry, const SetSolveRequest& request,
                   const sets::SetFolder& output, const std::string& jsonText,
                   const InstanceIdentity& named, const RunRecord& record,
                   sets::InstanceStats& stats) {
    try {
        const problem::Solution routes = evaluate::parseSolutionJson(jsonText);
        const std::string textPath = output.pathOf(planTextName(entry.file));
        if (sets::readWholeFile(textPath, evaluate::kMaxJsonBytes, sets::Links::Refuse) !=
            problem::formatSolutionText(routes))
            return false;
        const LoadedInstance city = loadInstanceFile(entry.path, entry.sliders, request.bodyCheck);
        const problem::Problem problem = problem::buildProblem(*city.store);
        const solve::SelfCheck check = solve::checkSolution(problem, routes);
        // Compared as written, the figures rounded to the file's decimals.
        // The record's bound is a number from a file: a plan the checker
        // accepts below it shows it is none.
        const double bound = record.result.lowerBound.total;
        if (!(bound < kLargestFigure) || problem::printedCents(bound) > check.asJson.cost.total())
            return false;
        RunRecord rechecked = record;
        rechecked.result = checkedFigures(check, record.result.lowerBound);
        if (!record.result.feasible || !rechecked.result.feasible ||
            formatRecordedSolution(named, routes, rechecked) !=
                formatRecordedSolution(named, routes, record))
            return false;
        stats = entry.listed ? entry.listed->stats : sets::statsOf(*city.store);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// A finished plan is kept only when it was made for this very file with these
// settings (anything else would mix two experiments in one table: refused)
// and its files still hold what its record says. An instance file that went
// missing or changed kind since is solved again, which fails its row alone.
Earlier earlierRun(const SetEntry& entry, const SetSolveRequest& request,
                   const sets::SetFolder& output) {
    Earlier earlier;
    const std::string jsonName = planJsonName(entry.file);
    if (request.redo || !output.contains(jsonName)) return earlier;
    std::string instanceDigest;
    try {
        sets::checkFolderFile(entry.path);
        instanceDigest = sets::digestFile(entry.path, 0, sets::Links::Refuse).sha256;
    } catch (const Error&) {
        return earlier;
    }
    const std::string jsonPath = output.pathOf(jsonName);
    try {
        sets::checkFolderFile(jsonPath); // a link is no record of ours: solved again
    } catch (const Error&) {
        return earlier;
    }
    const std::string jsonText =
        sets::readWholeFile(jsonPath, evaluate::kMaxJsonBytes, sets::Links::Refuse);
    // A record its reader refuses (a figure edited out of range) is no
    // finished plan: that instance is solved again, the others go on.
    SolutionHeading heading;
    try {
        heading = readSolutionHeading(jsonText, jsonPath);
    } catch (const InputOutputError&) {
        return earlier;
    }
    const std::string again = "; solve again with --force, or write into another folder";
    if (!heading.instance || !heading.run)
        throw InputOutputError(jsonPath + ": holds no run record" + again);
    const InstanceIdentity& named = *heading.instance;
    if (named.sha256 != instanceDigest || named.sliders != entry.sliders)
        throw InputOutputError(jsonPath + ": made for another instance file than " + entry.path +
                               " (or with other sliders)" + again);
    if (!(heading.run->settings == request.settings))
        throw InputOutputError(jsonPath + ": made with other settings than this run's" + again);
    sets::InstanceStats stats;
    if (!keptPlanHolds(entry, request, output, jsonText, named, *heading.run, stats))
        return earlier;
    earlier.kept = true;
    earlier.row = solveRow(named, stats, *heading.run);
    return earlier;
}

// A link where a plan file goes is removed, never written through: the
// results folder holds the run's own files only.
void removeLink(sets::SetFolder& output, const std::string& name) {
    struct stat info {};
    if (::lstat(output.pathOf(name).c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        output.remove(name);
}

ResultRow failedRow(const SetEntry& entry, const std::exception& failure) {
    ResultRow row(ResultsKind::Solve);
    setListedCells(row, entry);
    row.set("status", std::string("failed"));
    row.set("feasible", false);
    row.set("error", failureText(failure));
    return row;
}

// Solves one instance into the results folder; the row says how it went.
// Nothing is written for a search that was stopped.
std::optional<ResultRow> solveOne(const SetEntry& entry, const SetSolveRequest& request,
                                  sets::SetFolder& output, const bounds::BoundSources& sources,
                                  std::vector<std::string>& warnings) {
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
        sets::checkFolderFile(entry.path);
        solved = solveInstanceFile(one);
    } catch (const std::exception& failure) {
        if (request.stop != nullptr && request.stop->load()) return std::nullopt;
        return failedRow(entry, failure);
    }
    if (solved.record.effort.interrupted()) return std::nullopt;
    for (const std::string& warning : solved.boundWarnings)
        warnings.push_back(entry.path + ": " + warning);
    // The record goes last: a plan counts as finished when its JSON is there,
    // so an old JSON must not outlive the text it belonged to.
    if (output.contains(jsonName)) output.remove(jsonName);
    removeLink(output, textName);
    ResultRow row = solveRow(solved.identity, solved.stats, solved.record);
    if (solved.writable()) {
        try {
            output.write(textName, problem::formatSolutionText(solved.outcome.solution), true);
            output.write(
                jsonName,
                formatRecordedSolution(solved.identity, solved.outcome.solution, solved.record),
                true);
        } catch (const InputOutputError& failure) {
            // Something not ours in the plan's place (a folder): this row fails alone.
            row = failedRow(entry, failure);
        }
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

// Before anything changes: the folder must be writable, and the results
// files there replaceable (a read-only one is refused and keeps its mode).
void checkWritable(const sets::SetFolder& output) {
    if (::access(output.path().empty() ? "." : output.path().c_str(), W_OK | X_OK) != 0)
        throw writeError(errno, output.path().empty() ? "." : output.path());
    for (const char* name : {kResultsJson, kResultsCsv})
        output.checkReplaceable(name);
}

} // namespace

std::string planTextName(const std::string& instanceFile) {
    return sets::stemOf(instanceFile) + ".txt";
}

std::string planJsonName(const std::string& instanceFile) {
    return sets::stemOf(instanceFile) + ".json";
}

SetSolveResult solveSet(const SetSolveRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    auto secondsSoFar = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    SetRun run = openSetRun(request.setFolder, request.sliders, request.slidersGiven);
    const SetListing& listing = run.listing;
    SetSolveResult result;
    result.slidersOverridden = listing.slidersOverridden;
    refuseSharedNames(listing);
    sets::SetFolder output(request.outputFolder, true);
    // One run at a time: two would list each other's plans as their own.
    output.lock();
    checkWritable(output);
    output.removeStaleTemporaries();
    const std::size_t count = listing.entries.size();
    std::vector<std::optional<ResultRow>> rows(count);
    std::vector<std::vector<std::string>> warnings(count);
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

    result.warnings = std::move(run.warnings);
    const bounds::BoundSources sources = run.sources(request.boundCache);
    forEachInstance(
        {static_cast<int64_t>(toSolve.size()), request.jobs,
         [&](int64_t position) {
             if (request.stop != nullptr && request.stop->load()) return;
             const std::size_t i = toSolve[static_cast<std::size_t>(position)];
             rows[i] = solveOne(listing.entries[i], request, output, sources, warnings[i]);
         },
         request.progress
             ? [&](int64_t done, int64_t total) { request.progress({done, total, secondsSoFar()}); }
             : std::function<void(int64_t, int64_t)>{},
         request.warn});
    if (request.durable) output.sync();

    result.stopped = request.stop != nullptr && request.stop->load();
    result.results.kind = ResultsKind::Solve;
    result.results.programVersion = request.programVersion;
    result.results.commandLine = request.commandLine;
    result.results.settings = request.settings;
    for (std::size_t i = 0; i < count; ++i) {
        result.warnings.insert(result.warnings.end(), warnings[i].begin(), warnings[i].end());
        if (!rows[i]) continue; // stopped before or during its search
        if (rows[i]->text("status") != "solved") ++result.failed;
        result.results.rows.push_back(std::move(*rows[i]));
    }
    result.solved = static_cast<int64_t>(result.results.rows.size()) - result.kept - result.failed;
    markLibrary(result.results.rows);
    if (!result.stopped) {
        writeResults(result.results, request.outputFolder);
        if (request.durable) output.sync();
    }
    result.seconds = secondsSoFar();
    return result;
}

} // namespace lrp::experiment
