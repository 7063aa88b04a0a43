#pragma once
// A bound for a problem: taken from a set's table or the cache when one is
// kept there for its key, else computed (as solveProblem computes it) and
// kept in the cache.
#include "bounds/bound_cache.hpp"
#include "problem/problem.hpp"

#include <string>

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
};

// An entry for another problem (its relaxation's depots do not match the
// candidates of `problem`) is not taken: a well-formed entry written by hand
// must not lead the search astray.
std::optional<FoundBound> findBound(const BoundKey& key, const BoundSources& sources,
                                    const problem::Problem& problem);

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
    std::string warning; // computed, and the relaxation failed
    double cpuSeconds() const { return origin == BoundOrigin::Computed ? entry.cpuSeconds : 0; }
};

// Found, or computed and kept in the cache.
SuppliedBound supplyBound(const problem::Problem& problem, const BoundKey& key,
                          const BoundSources& sources);

} // namespace lrp::bounds
