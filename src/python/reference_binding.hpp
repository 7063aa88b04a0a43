#pragma once
// The reference library's best-known table, read by the command line's own
// reader, so that Python and `reference table` agree on every file.
#include <pybind11/pybind11.h>

namespace lrp::python {

void bindReference(pybind11::module_& module);

} // namespace lrp::python
