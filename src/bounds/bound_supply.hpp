#pragma once
// A bound for a problem: taken from a set's table or the cache when one is
// kept there for its key, else computed (as solveProblem computes it) and
// kept in the cache.
#include "bounds/bound_cache.hpp"
#include "problem/problem.hpp"

#include <string>
#include <vector>

namespace lrp::bounds {

enum class BoundOrigin { Computed, Cache, Set };

// "computed", "cache", "set": the run record's and results' word.
const char* originName(BoundOrigin origin);

struct BoundSources {
    const BoundTable* table = nullptr; // the set's, when it has one
    const BoundCache* cache = nullptr; // null or disabled: none
};

struct FoundBound {
    BoundEntry entry;
    BoundOrigin origin = BoundOrigin::Set;
    std::string file; // where it was read: the cache entry or the set's table
};

// An entry for another problem (its relaxation's depots do not match the
// candidates of `problem`) is not taken: a well-formed entry written by hand
// must not lead the search astray. Nor is one whose parts do not add up
// (partsFault): a warning naming its file is added to `warnings`.
std::optional<FoundBound> findBound(const BoundKey& key, const BoundSources& sources,
                                    const problem::Problem& problem,
                                    std::vector<std::string>& warnings);

struct ComputedEntry {
    BoundEntry entry;
    std::string warning;  // the relaxation failed: why, in English
    bool complete = true; // neither failed nor stopped: may be kept
};

// The bound lowerBoundOf gives for these candidate depots and `bound_nodes`
// (the one solveProblem reports), with its CPU seconds (the relaxation's
// child process included).
ComputedEntry computeBound(const problem::Problem& problem, const BoundKey& key);

// Whether an entry may be kept: a relaxation cut short by its CPU seconds
// depends on the machine, and is computed again next time.
bool keepable(const solve::KnownBound& known);

struct SuppliedBound {
    BoundEntry entry;
    BoundOrigin origin = BoundOrigin::Computed;
    std::string file;                  // where a found bound was read
    std::vector<std::string> warnings; // a file's bound not used; the relaxation failed
    double cpuSeconds() const { return origin == BoundOrigin::Computed ? entry.cpuSeconds : 0; }
};

// Found, or computed and kept in the cache.
SuppliedBound supplyBound(const problem::Problem& problem, const BoundKey& key,
                          const BoundSources& sources);

// Computed and kept in the cache (a set's table is not read).
SuppliedBound computeAndKeep(const problem::Problem& problem, const BoundKey& key,
                             const BoundCache* cache);

// A found bound checked against a plan the checker accepts, at `cost`: one
// above it is no bound; it is then computed again (and the cache entry
// replaced), with a warning naming its file. Nothing changes otherwise.
void checkAgainstPlan(SuppliedBound& supplied, problem::Cents cost, const problem::Problem& problem,
                      const BoundKey& key, const BoundCache* cache);

} // namespace lrp::bounds
