#pragma once
// One instance rebuilt from its seed and sliders, with its file's bytes and
// figures: what the set builder writes and what verify compares with.
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"
#include "sets/instance_stats.hpp"

#include <cstdint>
#include <string>

namespace lrp::sets {

struct BuiltInstance {
    std::string bytes; // the instance file, its "Name" line holding fileName
    InstanceStats stats;
};

// Generates the instance of `seed` in `store` (reused from instance to
// instance) and returns its figures: all a scan by size needs. Throws the
// generator's errors (DepotLimitError past 50 depots).
InstanceStats generateInstanceOf(Store& store, RandomSource& random,
                                 const GenerationParameters& params, int32_t seed);

// The same with the instance file's bytes.
BuiltInstance buildInstance(Store& store, RandomSource& random, const GenerationParameters& params,
                            int32_t seed, const std::string& fileName);

} // namespace lrp::sets
