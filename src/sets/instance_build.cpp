#include "sets/instance_build.hpp"

#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"

namespace lrp::sets {

BuiltInstance buildInstance(Store& store, RandomSource& random, const GenerationParameters& params,
                            int32_t seed, const std::string& fileName) {
    random.setSeed(static_cast<uint32_t>(seed));
    GenerateInstance(store, random, params);
    return {formatInstanceFile(store, seed, fileName), statsOf(store)};
}

} // namespace lrp::sets
