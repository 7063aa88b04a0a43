#include "problem/instance_loading.hpp"

#include "files/instance_file.hpp"
#include "generator/pipeline.hpp"
#include "model/random_source.hpp"

namespace lrp::problem {

std::unique_ptr<Store> loadInstance(const std::string& path, const SliderPositions& sliders) {
    const int32_t seed = readInstanceSeed(path);
    auto store = Store::create();
    RandomSource random(static_cast<uint32_t>(seed));
    GenerateInstance(*store, random, parametersFromSliders(sliders));
    return store;
}

} // namespace lrp::problem
