#include "reference/bound_update.hpp"

#include "experiment/set_listing.hpp"
#include "experiment/set_run.hpp"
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

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

namespace lrp::reference {

namespace {

// This thread's CPU seconds: instances are bounded on several threads at once.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Computed {
    problem::Cents bound = 0;
    double cpuSeconds = 0;
    bool stoppedByTime = false;
};

// The bound with the relaxation of these limits. A relaxation that fails is
// an error here: falling back to the separate bounds would lower the table.
Computed boundWith(const solve::RoutingProblem& routing, const solve::ShortestPaths& paths,
                   const solve::RelaxationLimits& limits, const std::string& path) {
    const double start = threadCpuSeconds();
    solve::Relaxation relaxation(routing, solve::fewestRoutes(routing), limits);
    Computed computed;
    computed.bound = solve::computeLowerBound(routing, paths, &relaxation).total();
    if (!relaxation.failure().empty())
        throw InputOutputError::at(path, relaxation.failure() + "; nothing written");
    computed.stoppedByTime = relaxation.resultSoFar() && relaxation.resultSoFar()->stoppedByTime;
    computed.cpuSeconds = threadCpuSeconds() - start + relaxation.childCpuSeconds();
    return computed;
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
    for (const BestKnownRow& row : table)
        if (entryOf.find(row.instance) == entryOf.end())
            throw InputOutputError::at(request.library, "has no instance " + row.instance +
                                                            ", which the table lists");
    std::vector<std::size_t> rows; // those to bound again
    for (std::size_t i = 0; i < table.size(); ++i)
        if (request.instances.empty() ||
            std::find(request.instances.begin(), request.instances.end(), table[i].instance) !=
                request.instances.end())
            rows.push_back(i);
    for (const std::string& name : request.instances)
        if (std::none_of(table.begin(), table.end(),
                         [&](const BestKnownRow& row) { return row.instance == name; }))
            throw InputOutputError::at(request.table, "has no row for " + name);

    std::vector<std::optional<BoundChange>> changes(rows.size());
    const auto boundAgain = [&](int64_t position) {
        BestKnownRow& row = table[rows[static_cast<std::size_t>(position)]];
        const std::string& path = entryOf.at(row.instance)->path;
        const LoadedInstance city = loadInstanceFile(path, entryOf.at(row.instance)->sliders);
        const problem::Problem problem = problem::buildProblem(*city.store);
        const solve::RoutingProblem routing = solve::routingProblemOf(problem, {});
        const solve::ShortestPaths paths(routing);
        solve::RelaxationLimits limits;
        limits.nodes = request.nodes;
        Computed computed = boundWith(routing, paths, limits, path);
        if (request.wholeDriving) {
            limits.wholeDriving = true;
            limits.seconds = request.seconds;
            const Computed whole = boundWith(routing, paths, limits, path);
            computed.cpuSeconds += whole.cpuSeconds;
            if (whole.bound > computed.bound) {
                computed.bound = whole.bound;
                computed.stoppedByTime = whole.stoppedByTime;
            }
        }
        if (computed.bound > row.cost)
            throw InputOutputError::at(
                path, "the lower bound " + problem::formatCents(computed.bound) +
                          " is above the best-known cost " + problem::formatCents(row.cost) +
                          ", a plan the checker accepts: a fault of the bound; nothing written");
        if (row.lowerBound == computed.bound) return;
        changes[static_cast<std::size_t>(position)] = BoundChange{
            row.instance, row.lowerBound ? problem::formatCents(*row.lowerBound) : "",
            problem::formatCents(computed.bound), computed.cpuSeconds, computed.stoppedByTime};
        row.lowerBound = computed.bound;
    };
    experiment::forEachInstance(
        {static_cast<int64_t>(rows.size()), request.jobs, boundAgain, {}, request.warn});

    std::vector<BoundChange> changed;
    for (std::optional<BoundChange>& change : changes)
        if (change) changed.push_back(std::move(*change));
    if (!changed.empty()) writeBytesAtomically(request.table, formatBestKnown(table));
    return changed;
}

} // namespace lrp::reference
