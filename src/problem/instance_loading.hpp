#pragma once
// The instance an instance file stands for: its seed rebuilt with the given
// slider positions, its body checked against the rebuilt instance.
#include "model/generation_parameters.hpp"
#include "model/store.hpp"

#include <memory>
#include <string>

namespace lrp::problem {

// Throws the system's errors: InputOutputError or NumberFormatError for the
// file, InstanceBodyError when its body is another instance, FatalError or
// DepotLimitError for a seed that builds no instance.
std::unique_ptr<Store> loadInstance(const std::string& path, const SliderPositions& sliders);

} // namespace lrp::problem
