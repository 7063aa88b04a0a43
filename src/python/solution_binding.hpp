#pragma once
// Solutions as Python holds them: routes over the street nodes, each with its
// depot and, when known, what it serves; and the record of the run that made
// them, if any.
#include "problem/solution.hpp"

#include <pybind11/pybind11.h>

namespace lrp::python {

struct Solution {
    problem::Solution routes;
    pybind11::object record = pybind11::none(); // a dict for a solution that solve() made
};

// A Solution, a list of Route objects or of node sequences, as routes. A
// node sequence leaves the depot and what the route serves to the checker.
problem::Solution routesArgument(const pybind11::handle& solution);

void bindSolution(pybind11::module_& module);

} // namespace lrp::python
