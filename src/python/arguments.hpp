#pragma once
// Python arguments checked and converted the way the command line checks its
// options: a bad one raises ArgumentError naming it.
#include "model/generation_parameters.hpp"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lrp::python {

// Any Python integer; refused unless it fits a signed 32-bit integer.
int32_t seedArgument(const pybind11::handle& seed, const char* name = "seed");

// None: every slider at 10. Otherwise eight integers from 0 to 20.
SliderPositions slidersArgument(const pybind11::handle& sliders);

// A str or os.PathLike, as a path string.
std::string pathArgument(const pybind11::handle& path, const char* name);

// None: empty. Otherwise integers of at least 1.
std::vector<int> numbersArgument(const pybind11::handle& numbers, const char* name);

} // namespace lrp::python
