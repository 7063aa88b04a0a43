#pragma once
// solve(): the solver run on an instance, its plan checked as the command
// line checks it before writing.
#include "experiment/run_record.hpp"

#include <pybind11/pybind11.h>

namespace lrp::python {

// The solver's settings as Python passes them to solve() and solve_set().
struct SolveArguments {
    pybind11::object timeLimit, cpuTimeLimit, iterations, seed, depots, params;
};

// The settings checked one by one, each refusal naming its argument; the
// depots are not checked against an instance.
experiment::RunSettings runSettingsOf(const SolveArguments& args);

void bindSolve(pybind11::module_& module);

} // namespace lrp::python
