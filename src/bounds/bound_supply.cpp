#include "bounds/bound_supply.hpp"

#include "solve/lower_bound.hpp"
#include "solve/problem_view.hpp"
#include "solve/search_clock.hpp"
#include "solve/shortest_paths.hpp"

#include <algorithm>
#include <limits>

namespace lrp::bounds {

const char* originName(BoundOrigin origin) {
    switch (origin) {
    case BoundOrigin::Computed:
        return "computed";
    case BoundOrigin::Cache:
        return "cache";
    case BoundOrigin::Set:
        return "set";
    }
    return "computed";
}

namespace {

bool fits(const BoundEntry& entry, const BoundKey& key, const problem::Problem& problem) {
    if (!entry.known.relaxation || entry.known.relaxation->open.empty()) return true;
    std::size_t candidates = 0;
    for (const problem::Depot& depot : problem.depots)
        if (key.depots.empty() ||
            std::find(key.depots.begin(), key.depots.end(), depot.number) != key.depots.end())
            ++candidates;
    return entry.known.relaxation->open.size() == candidates;
}

} // namespace

std::optional<FoundBound> findBound(const BoundKey& key, const BoundSources& sources,
                                    const problem::Problem& problem) {
    if (sources.table != nullptr)
        if (const BoundEntry* entry = sources.table->find(key); entry && fits(*entry, key, problem))
            return FoundBound{*entry, BoundOrigin::Set};
    if (sources.cache != nullptr)
        if (BoundCache::Lookup lookup = sources.cache->find(key);
            lookup.entry && fits(*lookup.entry, key, problem))
            return FoundBound{std::move(*lookup.entry), BoundOrigin::Cache};
    return std::nullopt;
}

BoundEntry computeBound(const problem::Problem& problem, const BoundKey& key) {
    const double start = solve::threadCpuSeconds();
    solve::RoutingProblem view = solve::routingProblemOf(problem, key.depots);
    if (!key.textLimits) {
        // As solveProblem does for a plan written as JSON only.
        view.maxRoutes = std::numeric_limits<int>::max() / 2;
        view.maxRouteNodes = std::numeric_limits<int>::max() / 2;
    }
    const solve::ShortestPaths paths(view);
    solve::RelaxationLimits limits;
    limits.nodes = key.boundNodes;
    solve::Relaxation relaxation(view, solve::fewestRoutes(view), limits);
    BoundEntry entry;
    entry.key = key;
    entry.known.bound = solve::computeLowerBound(view, paths, &relaxation);
    entry.known.relaxation = relaxation.result();
    entry.cpuSeconds = solve::threadCpuSeconds() - start + relaxation.childCpuSeconds();
    return entry;
}

bool keepable(const solve::KnownBound& known) {
    return !(known.relaxation && known.relaxation->stoppedByTime);
}

SuppliedBound supplyBound(const problem::Problem& problem, const BoundKey& key,
                          const BoundSources& sources) {
    if (std::optional<FoundBound> found = findBound(key, sources, problem))
        return {std::move(found->entry), found->origin};
    SuppliedBound supplied{computeBound(problem, key), BoundOrigin::Computed};
    if (sources.cache != nullptr && keepable(supplied.entry.known))
        sources.cache->store(supplied.entry);
    return supplied;
}

} // namespace lrp::bounds
