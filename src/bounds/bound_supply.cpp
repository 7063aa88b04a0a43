/*
 * Supplies the bound for a key by trying the set's table, then the cache, and computing it when
 * neither gives a usable one. A found entry must match the problem's number of candidate depots
 * and have parts that add up. Once a plan's cost is known, checkAgainstPlan can still throw out a
 * found bound and put a computed one in its place. Warnings are gathered in the order things
 * happen, those about dropped entries before those of the computation.
 */
#include "bounds/bound_supply.hpp"

#include "bounds/bound_check.hpp"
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

// Compares counts only: with depots 2 and 5 in the key and both in the problem, the relaxation
// must hold two open flags. An empty depot list counts every depot, and an entry without a
// relaxation or without flags has nothing to compare and passes.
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

namespace {

// The entry when it fits the problem and its parts add up; else nothing, and
// a warning when its parts are what is wrong.
std::optional<FoundBound> checkedFound(const BoundEntry& entry, BoundOrigin origin,
                                       const std::string& file, const BoundKey& key,
                                       const problem::Problem& problem,
                                       std::vector<std::string>& warnings) {
    if (!fits(entry, key, problem)) return std::nullopt;
    if (const std::string fault = partsFault(entry.known); !fault.empty()) {
        warnings.push_back(droppedBoundWarning(file, fault, "computed again"));
        return std::nullopt;
    }
    return FoundBound{entry, origin, file};
}

} // namespace

std::optional<FoundBound> findBound(const BoundKey& key, const BoundSources& sources,
                                    const problem::Problem& problem,
                                    std::vector<std::string>& warnings) {
    // A table entry that fails its checks does not end the search: the cache is tried next, and a
    // warning already added stays.
    if (sources.table != nullptr)
        if (const BoundEntry* entry = sources.table->find(key))
            if (auto found = checkedFound(*entry, BoundOrigin::Set, sources.table->source(), key,
                                          problem, warnings))
                return found;
    if (sources.cache != nullptr)
        if (BoundCache::Lookup lookup = sources.cache->find(key); lookup.entry)
            return checkedFound(*lookup.entry, BoundOrigin::Cache, sources.cache->pathFor(key), key,
                                problem, warnings);
    return std::nullopt;
}

ComputedEntry computeBound(const problem::Problem& problem, const BoundKey& key) {
    // The one bound function; the route text's limits do not change it.
    solve::BoundSettings settings;
    // What is set here comes from the key alone. A further setting that can change the bound must
    // go into BoundKey too, or different bounds would share one entry.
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

// A bound without a relaxation may be kept. Only a stop by time counts here, because the node
// limit is part of the key and so gives no reason to refuse.
bool keepable(const solve::KnownBound& known) {
    return !(known.relaxation && known.relaxation->stoppedByTime);
}

SuppliedBound computeAndKeep(const problem::Problem& problem, const BoundKey& key,
                             const BoundCache* cache) {
    ComputedEntry computed = computeBound(problem, key);
    // The entry is moved out of `computed` here, so the code below must read it from `supplied`;
    // the warning and the complete flag are still good.
    SuppliedBound supplied{std::move(computed.entry), BoundOrigin::Computed, {}, {}};
    if (!computed.warning.empty()) supplied.warnings.push_back(computed.warning);
    // A failed or stopped relaxation is not kept: the next run tries again.
    if (cache != nullptr && computed.complete && keepable(supplied.entry.known))
        cache->store(supplied.entry);
    return supplied;
}

SuppliedBound supplyBound(const problem::Problem& problem, const BoundKey& key,
                          const BoundSources& sources) {
    std::vector<std::string> warnings;
    // Warnings go along with a found bound too, as when the table's entry was dropped and the
    // cache's was taken.
    if (std::optional<FoundBound> found = findBound(key, sources, problem, warnings))
        return {std::move(found->entry), found->origin, std::move(found->file),
                std::move(warnings)};
    SuppliedBound supplied = computeAndKeep(problem, key, sources.cache);
    warnings.insert(warnings.end(), supplied.warnings.begin(), supplied.warnings.end());
    supplied.warnings = std::move(warnings);
    return supplied;
}

void checkAgainstPlan(SuppliedBound& supplied, problem::Cents cost, const problem::Problem& problem,
                      const BoundKey& key, const BoundCache* cache) {
    // Computing such a bound again would only repeat the work. This also makes a second call
    // return at once after a replacement below.
    if (supplied.origin == BoundOrigin::Computed) return;
    const std::string fault = costFault(supplied.entry.known.bound, cost);
    if (fault.empty()) return;
    // Taken out first, because `supplied` is overwritten as a whole below and the earlier warnings
    // would go with it.
    std::vector<std::string> warnings = std::move(supplied.warnings);
    warnings.push_back(droppedBoundWarning(supplied.file, fault, "computed again"));
    // Only the cache can receive the new entry; a set's table keeps its old one, so a later run
    // that reads it meets the same fault.
    supplied = computeAndKeep(problem, key, cache);
    warnings.insert(warnings.end(), supplied.warnings.begin(), supplied.warnings.end());
    supplied.warnings = std::move(warnings);
}

} // namespace lrp::bounds
