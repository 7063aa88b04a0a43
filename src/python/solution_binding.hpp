#pragma once
// Solutions as Python holds them: routes over the street nodes, each with its
// depot and, when known, what it serves; and the record of the run that made
// them, if any, with the instance file it was made for.
#include "experiment/instance_identity.hpp"
#include "experiment/run_record.hpp"
#include "problem/solution.hpp"

#include <pybind11/pybind11.h>

#include <optional>

namespace lrp::python {

struct Solution {
    problem::Solution routes;
    std::optional<experiment::RunRecord> record; // for a solution that solve() made
    // The instance file solve() read it from, as `solve --json` names it.
    std::optional<experiment::InstanceIdentity> instance;
};

// A Solution, a list of Route objects or of node sequences, as routes. A
// node sequence leaves the depot and what the route serves to the checker.
problem::Solution routesArgument(const pybind11::handle& solution);

// The record exactly as its JSON holds it (seconds to the millisecond, money
// to the cent), so that Python reads the figures the file holds and a record
// comes back equal from its JSON.
experiment::RunRecord asWritten(const experiment::RunRecord& record);

void bindSolution(pybind11::module_& module);

} // namespace lrp::python
