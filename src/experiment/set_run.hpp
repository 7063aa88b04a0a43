#pragma once
// What every run over a set's instances sets up the same way (bound,
// evaluate, solve and the reference library's bounds): the set listed, its
// bounds table read where its manifest vouches for it (and a warning when
// it does not), where bounds are looked up, and the pool of workers.
#include "bounds/bound_supply.hpp"
#include "experiment/set_listing.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lrp::experiment {

struct SetRun {
    SetListing listing;
    std::optional<bounds::BoundTable> table; // the set's bounds table, when it is used
    std::vector<std::string> warnings;       // why a listed table is not used
    // The table, then `cache` (null: none).
    bounds::BoundSources sources(const bounds::BoundCache* cache) const;
};

// Throws what listSet throws.
SetRun openSetRun(const std::string& folder, const SliderPositions& sliders, bool given = false);

struct EachInstance {
    int64_t count = 0;
    int jobs = 1;
    std::function<void(int64_t position)> task;
    std::function<void(int64_t done, int64_t total)> progress; // may be empty
    // Told when fewer worker threads could start than asked.
    std::function<void(const std::string& warning)> warn;
};

// task(0..count-1) on up to `jobs` threads, one instance at a time each:
// instances take very different times. Throws the first task's exception.
void forEachInstance(const EachInstance& work);

} // namespace lrp::experiment
