#pragma once
// GenerateInstance: the stages, in order, on the one random source.
#include "generator/service_data.hpp"
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <functional>

namespace lrp {

// What a generation tells its caller while it runs. The core knows nothing of
// widgets: the window moves its progress bar from here.
struct GenerationObserver {
    std::function<void(int position)> progress; // 0..100, from the orientation stage
};

// Runs the stages directly on `store`. On failure the store holds the tables
// written so far, mixed with the previous instance's. Throws FatalError when
// the street graph is not strongly connected, DepotLimitError past 50 depots.
// Returns the quantity totals, which the store does not keep.
ServiceTotals GenerateInstance(Store& store, RandomSource& random,
                               const GenerationParameters& params,
                               const GenerationObserver& observer = {});

// The same, all or nothing: generates into `scratch` (first made a copy of
// `current`, so stale slots stay as they were) and swaps the two only when the
// whole pipeline succeeds. On failure `current` is untouched and the random
// source is back at the state it had at the call.
ServiceTotals generateInstanceAtomically(std::unique_ptr<Store>& current,
                                         std::unique_ptr<Store>& scratch, RandomSource& random,
                                         const GenerationParameters& params,
                                         const GenerationObserver& observer = {});

} // namespace lrp
