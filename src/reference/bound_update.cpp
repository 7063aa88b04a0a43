#include "reference/bound_update.hpp"

#include "experiment/set_listing.hpp"
#include "files/atomic_write.hpp"
#include "files/instance_loader.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "problem/problem.hpp"
#include "reference/best_known.hpp"
#include "reference/submission.hpp"
#include "sets/set_files.hpp"
#include "solve/lower_bound.hpp"
#include "solve/problem_view.hpp"
#include "solve/shortest_paths.hpp"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>

namespace lrp::reference {

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

std::vector<BoundChange> updateBounds(const BoundRequest& request) {
    // As a submit: the table is read and written again under its folder's
    // lock. A table whose folder is missing is named as the missing file.
    const std::string folder = tableFolderOf(request.table);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw readError(ENOENT, request.table);
    sets::SetFolder tableFolder(folder, false);
    tableFolder.lock();
    const experiment::SetListing listing = experiment::listSet(request.library, kDefaultSliders);
    std::map<std::string, const experiment::SetEntry*> entryOf;
    for (const experiment::SetEntry& entry : listing.entries)
        entryOf[entry.file] = &entry;
    std::vector<BestKnownRow> table = readBestKnown(request.table);
    std::vector<BoundChange> changes;
    for (BestKnownRow& row : table) {
        const auto entry = entryOf.find(row.instance);
        if (entry == entryOf.end())
            throw InputOutputError::at(request.library, "has no instance " + row.instance +
                                                            ", which the table lists");
        const double start = processCpuSeconds();
        const LoadedInstance city = loadInstanceFile(entry->second->path, entry->second->sliders);
        const problem::Problem problem = problem::buildProblem(*city.store);
        const solve::RoutingProblem routing = solve::routingProblemOf(problem, {});
        solve::RelaxationLimits limits;
        limits.nodes = request.nodes;
        const problem::Cents bound =
            solve::computeLowerBound(routing, solve::ShortestPaths(routing), limits).total();
        if (bound > row.cost)
            throw InputOutputError::at(
                entry->second->path,
                "the lower bound " + problem::formatCents(bound) +
                    " is above the best-known cost " + problem::formatCents(row.cost) +
                    ", a plan the checker accepts: a fault of the bound; nothing written");
        if (row.lowerBound == bound) continue;
        changes.push_back({row.instance,
                           row.lowerBound ? problem::formatCents(*row.lowerBound) : "",
                           problem::formatCents(bound), processCpuSeconds() - start});
        row.lowerBound = bound;
    }
    if (!changes.empty()) writeBytesAtomically(request.table, formatBestKnown(table));
    return changes;
}

} // namespace lrp::reference
