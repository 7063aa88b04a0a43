#pragma once
// A set's bounds computed once and kept beside it: bounds.json, one entry per
// instance of the manifest, and the manifest naming it with its SHA-256, so
// that solve and evaluate on the set take the bounds from there.
#include "bounds/bound_cache.hpp"

#include "problem/cents.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lrp::experiment {

struct SetBoundsRequest {
    std::string setFolder; // must hold a manifest
    long boundNodes = 2000;
    int jobs = 1;
    bool replace = false; // write over an existing bounds table
    // Bounds proven elsewhere, by the instance file's SHA-256 (a reference
    // library's best-known table): listed in place of the computed one where
    // higher, its parts and relaxation kept for the search.
    std::map<std::string, problem::Cents> recorded;
    const bounds::BoundCache* boundCache = nullptr; // fed, never read; null: none
    std::function<void(int64_t done, int64_t total)> progress;
    // Told when fewer worker threads could start than asked (ParallelWork::warn).
    std::function<void(const std::string& warning)> warn;
};

struct SetBoundsResult {
    int64_t computed = 0; // every one: none is copied from the cache or an older table
    int64_t recorded = 0; // listed as recorded, above the computed bound
    double cpuSeconds = 0;
    std::vector<std::string> warnings; // the older table no longer the manifest's
};

// All or nothing: throws InputOutputError naming the set, the manifest or
// the first instance that cannot be read or does not match its manifest
// row (nothing written then), and when a table exists without `replace`.
SetBoundsResult computeSetBounds(const SetBoundsRequest& request);

} // namespace lrp::experiment
