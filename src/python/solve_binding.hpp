#pragma once
// solve(): the solver run on an instance, its plan checked as the command
// line checks it before writing.
#include <pybind11/pybind11.h>

namespace lrp::python {

void bindSolve(pybind11::module_& module);

} // namespace lrp::python
