#include "bounds/bound_supply.hpp"

#include "solve/lower_bound.hpp"

#include <algorithm>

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

ComputedEntry computeBound(const problem::Problem& problem, const BoundKey& key) {
    // The one bound function; the route text's limits do not change it.
    solve::BoundSettings settings;
    settings.depots = key.depots;
    settings.relaxation.nodes = key.boundNodes;
    const solve::ComputedBound computed = solve::lowerBoundOf(problem, settings);
    ComputedEntry result;
    result.entry.key = key;
    result.entry.known.bound = computed.bound;
    result.entry.known.relaxation = computed.relaxation;
    result.entry.cpuSeconds = computed.cpuSeconds;
    result.warning = computed.warning;
    result.complete = computed.complete;
    return result;
}

bool keepable(const solve::KnownBound& known) {
    return !(known.relaxation && known.relaxation->stoppedByTime);
}

SuppliedBound supplyBound(const problem::Problem& problem, const BoundKey& key,
                          const BoundSources& sources) {
    if (std::optional<FoundBound> found = findBound(key, sources, problem))
        return {std::move(found->entry), found->origin, {}};
    ComputedEntry computed = computeBound(problem, key);
    SuppliedBound supplied{std::move(computed.entry), BoundOrigin::Computed, computed.warning};
    // A failed or stopped relaxation is not kept: the next run tries again.
    if (sources.cache != nullptr && computed.complete && keepable(supplied.entry.known))
        sources.cache->store(supplied.entry);
    return supplied;
}

} // namespace lrp::bounds
