/*
 * Scores a folder of plans against a set and gathers one row for each instance. A worker takes an
 * entry through scoreOne: load the instance, look up a known bound, find and read the plan, then
 * check it and compare it with the bound. Trouble with the instance file or the plan file ends
 * that row early with a status and does not stop the others. evaluateSet then counts the rows on
 * one thread, in the set's order, going by the status cell and the bound's origin.
 */
#include "experiment/set_evaluate.hpp"

#include "bounds/bound_supply.hpp"
#include "evaluate/evaluation.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/reference_library.hpp"
#include "experiment/result_rows.hpp"
#include "experiment/set_listing.hpp"
#include "experiment/set_run.hpp"
#include "experiment/solution_forms.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "sets/library_digest.hpp"
#include "sets/set_files.hpp"
#include "solve/search_parameters.hpp"

#include <filesystem>
#include <sys/stat.h>

namespace lrp::experiment {

namespace fs = std::filesystem;

namespace {

struct Scored {
    ResultRow row{ResultsKind::Evaluate};
    std::vector<std::string> warnings;
    std::optional<bounds::BoundOrigin> boundOrigin; // none: no bound
    double boundSeconds = 0;
};

// The command line's English, naming the file and line the error knows.
std::string messageOf(const std::exception& failure) {
    std::string text = placedEnglishText(failure);
    // The text fills one cell of a row, so line breaks become spaces.
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// The route text, or else the JSON form; empty when neither is there. A
// name taken by anything but a regular file (a folder, a fifo, a link) is
// refused by name, not passed over as no solution.
std::string solutionFor(const SetEntry& entry, const std::string& folder) {
    // The order decides when both exist: for city-2.dat, city-2.txt is taken and city-2.json is
    // not looked at.
    for (const char* extension : {".txt", ".json"}) {
        const std::string path = sets::pathInFolder(folder, sets::stemOf(entry.file) + extension);
        struct stat status {};
        // lstat does not follow links, so a link is seen as itself and refused below, whatever it
        // points to.
        if (::lstat(path.c_str(), &status) != 0) continue;
        if (!S_ISREG(status.st_mode)) throw notRegularFileError(status.st_mode, path, false);
        return path;
    }
    return "";
}

// Each early return leaves a usable row: failed for the instance file, missing when there is no
// plan, unreadable when the plan is refused or cannot be read. Only a plan that was read gets as
// far as the check.
Scored scoreOne(const SetEntry& entry, const SetEvaluateRequest& request,
                const bounds::BoundSources& sources) {
    Scored scored;
    ResultRow& row = scored.row;
    // Filled first, so that a row that fails while loading still carries its listed cells.
    setListedCells(row, entry);
    row.set("feasible", false);
    LoadedInstance city;
    try {
        sets::checkFolderFile(entry.path);
        city = loadInstanceFile(entry.path, entry.sliders, request.bodyCheck);
    } catch (const std::exception& failure) {
        row.set("status", std::string("failed"));
        row.set("error", messageOf(failure));
        return scored;
    }
    InstanceIdentity identity;
    try {
        identity = identityOfFile(entry.path, city.seed, entry.sliders);
    } catch (const std::exception& failure) {
        row.set("status", std::string("failed"));
        row.set("error", messageOf(failure));
        return scored;
    }
    setInstanceCells(row, identity, sets::statsOf(*city.store));
    const problem::Problem problem = problem::buildProblem(*city.store);
    // The bound solve reports with the same settings, so that both tables
    // agree. Computed only for a plan to score; a known one is shown for
    // every row.
    bounds::BoundKey key;
    // The same key serves the lookup, the computation and the check against the plan, so it must
    // be complete before findBound.
    key.instanceSha256 = identity.sha256;
    key.sliders = entry.sliders;
    key.depots = request.bound.depots;
    key.boundNodes = request.bound.relaxation.nodes;
    std::vector<std::string> boundWarnings;
    const std::optional<bounds::FoundBound> found =
        bounds::findBound(key, sources, problem, boundWarnings);
    for (const std::string& warning : boundWarnings)
        scored.warnings.push_back(entry.path + ": " + warning);
    if (found) {
        row.set("lower_bound", problem::centsAsDouble(found->entry.known.bound.total()));
        // Stands for rows that end before the check; a row that is scored sets it again from
        // supplied.
        scored.boundOrigin = found->origin;
    }
    std::string solutionPath;
    try {
        solutionPath = solutionFor(entry, request.solutionsFolder);
    } catch (const std::exception& failure) {
        row.set("status", std::string("unreadable"));
        row.set("error", messageOf(failure));
        return scored;
    }
    if (solutionPath.empty()) {
        row.set("status", std::string("missing"));
        return scored;
    }
    row.set("solution", fs::path(solutionPath).filename().string());
    evaluate::ReadSolution read;
    try {
        sets::checkFolderFile(solutionPath);
        read = evaluate::readSolution(solutionPath);
    } catch (const std::exception& failure) {
        row.set("status", std::string("unreadable"));
        row.set("error", messageOf(failure));
        return scored;
    }
    // An empty text means no warning. The loop takes copies because the elements of an initializer
    // list are const and could not be moved from.
    for (std::string warning :
         {otherInstanceWarning(solutionPath, identity, entry.path, sets::Links::Refuse),
          otherFormWarning(solutionPath, read.solution, "scored", sets::Links::Refuse)})
        if (!warning.empty()) scored.warnings.push_back(std::move(warning));
    bounds::SuppliedBound supplied;
    if (found) {
        supplied = {found->entry, found->origin, found->file, {}};
    } else {
        supplied = bounds::computeAndKeep(problem, key, sources.cache);
    }
    problem::ShortestPaths paths(problem);
    // read.findings is moved from here and must not be used afterwards.
    const evaluate::Evaluation evaluation =
        evaluate::evaluateSolution(problem, paths, read.solution, std::move(read.findings));
    // A plan the checker accepts below a bound read from a file: the bound is none.
    if (evaluation.feasible()) {
        // Comes before the seconds, warnings, origin and total are taken from supplied, so that
        // the row and the counts show what the check leaves there.
        bounds::checkAgainstPlan(supplied, evaluation.cost.total(), problem, key, sources.cache);
    }
    scored.boundSeconds = supplied.cpuSeconds();
    for (const std::string& warning : supplied.warnings)
        scored.warnings.push_back(entry.path + ": " + warning);
    scored.boundOrigin = supplied.origin;
    setEvaluationCells(row, evaluation, supplied.entry.known.bound.total());
    return scored;
}

} // namespace

SetEvaluateResult evaluateSet(const SetEvaluateRequest& request) {
    SetRun run = openSetRun(request.setFolder, request.sliders, request.slidersGiven);
    const SetListing& listing = run.listing;
    SetEvaluateResult result;
    result.slidersOverridden = listing.slidersOverridden;
    std::error_code error;
    // The error_code overloads do not throw on a file system error, so a path that cannot be
    // examined also ends in the message below.
    if (!fs::is_directory(request.solutionsFolder, error))
        throw InputOutputError::at(request.solutionsFolder,
                                   fs::exists(request.solutionsFolder, error)
                                       ? "is not a folder (expected a folder of solutions)"
                                       : "no such folder");
    result.warnings = std::move(run.warnings);
    // sources points to the table inside run, so run must stay in place until the workers are
    // done.
    const bounds::BoundSources sources = run.sources(request.boundCache);
    std::vector<Scored> scored(listing.entries.size());
    forEachInstance({static_cast<int64_t>(listing.entries.size()), request.jobs,
                     [&](int64_t position) {
                         const auto i = static_cast<std::size_t>(position);
                         scored[i] = scoreOne(listing.entries[i], request, sources);
                     },
                     request.progress, request.warn});

    result.results.kind = ResultsKind::Evaluate;
    result.results.programVersion = request.programVersion;
    result.results.commandLine = request.commandLine;
    for (Scored& one : scored) {
        // Copied out before the row is moved into the results. A status without a branch of its
        // own is counted as infeasible.
        const std::string status = one.row.text("status");
        if (status == "feasible")
            ++result.feasible;
        else if (status == "missing")
            ++result.missing;
        else if (status == "failed")
            ++result.failedInstances;
        else if (status == "unreadable")
            ++result.unreadable;
        else
            ++result.infeasible;
        result.warnings.insert(result.warnings.end(), one.warnings.begin(), one.warnings.end());
        // An empty origin equals none of the three, so a row without a bound raises no counter.
        if (one.boundOrigin == bounds::BoundOrigin::Computed) ++result.boundsComputed;
        if (one.boundOrigin == bounds::BoundOrigin::Cache) ++result.boundsFromCache;
        if (one.boundOrigin == bounds::BoundOrigin::Set) ++result.boundsFromSet;
        result.boundSeconds += one.boundSeconds;
        result.results.rows.push_back(std::move(one.row));
    }
    // Given the complete list, so it comes after the last row is moved in.
    markLibrary(result.results.rows);
    return result;
}

} // namespace lrp::experiment
