// The lrpcity Python module: the libraries' generation, files, exports,
// checker, solver and pictures, bound without logic of its own.
#include "python/evaluate_binding.hpp"
#include "python/instance_binding.hpp"
#include "python/python_errors.hpp"
#include "python/reference_binding.hpp"
#include "python/render_binding.hpp"
#include "python/set_binding.hpp"
#include "python/solution_binding.hpp"
#include "python/solve_binding.hpp"

#include "program_version.hpp"

#include <pybind11/pybind11.h>

PYBIND11_MODULE(_lrpcity, module) {
    module.doc() = "lrpcity's libraries, bound for Python; import them as `lrpcity`.";
    module.attr("__version__") = LRPCITY_VERSION;
    module.attr("version_text") = lrp::programVersionText();
    lrp::python::bindErrors(module);
    lrp::python::bindInstance(module);
    lrp::python::bindSolution(module);
    lrp::python::bindEvaluate(module);
    lrp::python::bindSolve(module);
    lrp::python::bindSets(module);
    lrp::python::bindReference(module);
#ifdef LRPCITY_PYTHON_RENDER
    lrp::python::bindRender(module);
#endif
}
