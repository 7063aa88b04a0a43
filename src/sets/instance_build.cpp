/*
 * Seeds the random source before generating, so that numbers drawn earlier do not affect the
 * instance, then reads the figures and the file's text from the same store.
 */
#include "sets/instance_build.hpp"

#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"

namespace lrp::sets {

InstanceStats generateInstanceOf(Store& store, RandomSource& random,
                                 const GenerationParameters& params, int32_t seed) {
    random.setSeed(static_cast<uint32_t>(seed));
    GenerateInstance(store, random, params);
    return statsOf(store);
}

BuiltInstance buildInstance(Store& store, RandomSource& random, const GenerationParameters& params,
                            int32_t seed, const std::string& fileName) {
    // Must come first: it fills the store that formatInstanceFile reads.
    const InstanceStats stats = generateInstanceOf(store, random, params, seed);
    return {formatInstanceFile(store, seed, fileName), stats};
}

} // namespace lrp::sets
