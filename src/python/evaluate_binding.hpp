#pragma once
// evaluate(): the checker's verdict and figures on a solution, as objects.
#include <pybind11/pybind11.h>

namespace lrp::python {

void bindEvaluate(pybind11::module_& module);

} // namespace lrp::python
