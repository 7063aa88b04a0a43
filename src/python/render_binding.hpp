#pragma once
// render(): the window's picture or a paper figure of an instance, written to
// a file, as `lrpcity-cli render` draws them.
#include <pybind11/pybind11.h>

namespace lrp::python {

void bindRender(pybind11::module_& module);

} // namespace lrp::python
