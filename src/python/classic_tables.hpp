#pragma once
// The tables of an instance read from a classic benchmark file, with the
// keys a city's have where they mean the same: its points as the file gives
// them, and the problem's records (costs in the file's units, cents kept).
#include "problem/problem.hpp"
#include "source/classic_file.hpp"

#include <pybind11/pybind11.h>

namespace lrp::python {

// number, x, y (the file's coordinates), quantity, service_time.
pybind11::dict classicNodeColumns(const source::ClassicInstance& classic,
                                  const problem::Problem& problem);
// Every leg, one per direction: number, from, to, length.
pybind11::dict legColumns(const problem::Problem& problem);
// node, quantity, service_time.
pybind11::dict problemTaskNodeColumns(const problem::Problem& problem);
// number, node, capacity, opening_cost.
pybind11::dict problemDepotColumns(const problem::Problem& problem);
// capacity, range (None: no limit), cost (paid per route).
pybind11::dict problemVehicle(const problem::Problem& problem);

} // namespace lrp::python
