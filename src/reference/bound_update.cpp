/*
 * Raises the lower bounds in a best-known table by bounding the selected instances again, several
 * at once if asked. Under the table folder's lock it completes any pending change, reads the table
 * and checks its names against the library before the costly work starts. Each job then edits its
 * own row of the in-memory table and notes the change in its own slot. The table is written once,
 * after the last job, and only if some bound rose.
 */
#include "reference/bound_update.hpp"

#include "experiment/set_listing.hpp"
#include "experiment/set_run.hpp"
#include "files/atomic_write.hpp"
#include "files/instance_loader.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "problem/number_text.hpp"
#include "problem/problem.hpp"
#include "reference/best_known.hpp"
#include "reference/bound_method.hpp"
#include "reference/submission.hpp"
#include "reference/table_group.hpp"
#include "sets/set_files.hpp"
#include "solve/lower_bound.hpp"
#include "solve/problem_view.hpp"
#include "solve/shortest_paths.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>

namespace lrp::reference {

std::vector<BoundChange> updateBounds(const BoundRequest& request) {
    // As a submit: the table is read and written again under its folder's
    // lock. A table whose folder is missing is named as the missing file.
    const std::string folder = tableFolderOf(request.table);
    // With the error_code overload a failed lookup does not throw; it counts as no directory and
    // is reported as ENOENT on the table.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw readError(ENOENT, request.table);
    sets::SetFolder tableFolder(folder, false);
    tableFolder.lock();
    const experiment::SetListing listing = experiment::listSet(request.library, kDefaultSliders);
    // The pointers lead into listing.entries, so listing must stay alive and unchanged while the
    // jobs run.
    std::map<std::string, const experiment::SetEntry*> entryOf;
    for (const experiment::SetEntry& entry : listing.entries)
        entryOf[entry.file] = &entry;
    // Must come before the table is read, or the rows below would predate the change being
    // finished.
    const std::vector<std::string> finished =
        finishPendingChange(request.table, sets::pathInFolder(folder, "plans"));
    if (!finished.empty() && request.warn)
        request.warn("finished the change a stopped run left: " + std::to_string(finished.size()) +
                     " files written");
    std::vector<BestKnownRow> table = readBestKnown(request.table);
    // Checked for the whole table, not just the selected rows; the jobs rely on it when they call
    // entryOf.at.
    for (const BestKnownRow& row : table)
        if (entryOf.find(row.instance) == entryOf.end())
            throw InputOutputError::at(request.library, "has no instance " + row.instance +
                                                            ", which the table lists");
    // Indices rather than copies, so a job's edits land in the table that is written back. A name
    // requested twice still selects its row once, as the loop runs over the table.
    std::vector<std::size_t> rows; // those to bound again
    for (std::size_t i = 0; i < table.size(); ++i)
        if (request.instances.empty() ||
            std::find(request.instances.begin(), request.instances.end(), table[i].instance) !=
                request.instances.end())
            rows.push_back(i);
    // A requested name without a row is an error, so a misspelt one is not silently skipped.
    for (const std::string& name : request.instances)
        if (std::none_of(table.begin(), table.end(),
                         [&](const BestKnownRow& row) { return row.instance == name; }))
            throw InputOutputError::at(request.table, "has no row for " + name);

    // One slot per selected row: parallel jobs write to different elements, and the result follows
    // the table's order whichever job ends first.
    std::vector<std::optional<BoundChange>> changes(rows.size());
    const auto boundAgain = [&](int64_t position) {
        BestKnownRow& row = table[rows[static_cast<std::size_t>(position)]];
        const std::string& path = entryOf.at(row.instance)->path;
        // The instance is the table's by its row's SHA-256, not by the
        // library folder's own manifest: a bound of another city is none.
        if (sets::digestFile(path, 0, sets::Links::Refuse).sha256 != row.sha256)
            throw InputOutputError::at(path, "is not the instance the best-known table's row "
                                             "names (SHA-256 differs)");
        const LoadedInstance city = loadInstanceFile(path, entryOf.at(row.instance)->sliders);
        const problem::Problem problem = problem::buildProblem(*city.store);
        const solve::RoutingProblem routing = solve::routingProblemOf(problem, {});
        const solve::ShortestPaths paths(routing);
        solve::RelaxationLimits limits;
        limits.nodes = request.nodes;
        ComputedBound computed = computeBound(routing, paths, limits, path, true);
        // The plain relaxation's result stays in hand and wins a tie, so its method and stop flag
        // are kept unless whole driving proves strictly more. The seconds cover both runs either
        // way: 12 s plain and 50 s whole driving are recorded as 62 s.
        if (request.wholeDriving) {
            limits.wholeDriving = true;
            limits.seconds = request.seconds;
            ComputedBound whole = computeBound(routing, paths, limits, path, true);
            whole.cpuSeconds += computed.cpuSeconds;
            if (whole.bound > computed.bound) computed = whole;
            computed.cpuSeconds = whole.cpuSeconds;
        }
        if (computed.bound > row.cost)
            throw InputOutputError::at(
                path, "the lower bound " + problem::formatCents(computed.bound) +
                          " is above the best-known cost " + problem::formatCents(row.cost) +
                          ", a plan the checker accepts: a fault of the bound; nothing written");
        // The table only ever improves: a bound proven earlier, by a longer
        // or stronger run, stays when this run proves less.
        if (row.lowerBound && computed.bound <= *row.lowerBound) return;
        // Filled in before the row is overwritten, because the old bound is read from it.
        changes[static_cast<std::size_t>(position)] = BoundChange{
            row.instance, row.lowerBound ? problem::formatCents(*row.lowerBound) : "",
            problem::formatCents(computed.bound), computed.cpuSeconds, computed.stoppedByTime};
        row.lowerBound = computed.bound;
        row.boundMethod = computed.method;
        row.boundNodes = computed.nodes;
        // The table gets the rounded seconds, while the BoundChange above keeps the unrounded
        // ones.
        row.boundSeconds = problem::roundedTo(computed.cpuSeconds, 1);
    };
    experiment::forEachInstance(
        {static_cast<int64_t>(rows.size()), request.jobs, boundAgain, {}, request.warn});

    std::vector<BoundChange> changed;
    for (std::optional<BoundChange>& change : changes)
        if (change) changed.push_back(std::move(*change));
    // The text is formatted before the write begins, so if formatBestKnown refuses a row the file
    // on disk is left as it was.
    if (!changed.empty()) writeBytesAtomically(request.table, formatBestKnown(table));
    return changed;
}

} // namespace lrp::reference
