/*
 * Loads an instance file through loadInstanceFile() and hands only its store to the caller.
 */
#include "problem/instance_loading.hpp"

#include "files/instance_loader.hpp"

namespace lrp::problem {

std::unique_ptr<Store> loadInstance(const std::string& path, const SliderPositions& sliders) {
    return loadInstanceFile(path, sliders).store;
}

} // namespace lrp::problem
