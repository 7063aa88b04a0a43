#pragma once
// Sets from Python: a set folder listed with its manifest, solved and scored
// several instances at a time by the library the command line's `solve SET`
// and `evaluate SET` run, writing the same files, and results tables read back.
#include <pybind11/pybind11.h>

namespace lrp::python {

void bindSets(pybind11::module_& module);

} // namespace lrp::python
