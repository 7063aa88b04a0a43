/*
 * Gives Python one function that loads a best-known table as a list of dicts. The path becomes a
 * C++ string first, the table is then read with the GIL released, and rowDict builds each dict
 * once the lock is held again. Amounts stay problem::Cents until that last step, where they become
 * floats.
 */
#include "python/reference_binding.hpp"

#include "problem/cents.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "reference/best_known.hpp"

#include <pybind11/stl.h>

namespace lrp::python {

namespace py = pybind11;

namespace {

// Tests presence, not value: a bound of 0 cents gives 0.0, and only a missing one gives None.
py::object optionalCents(const std::optional<problem::Cents>& value) {
    return value ? py::object(py::float_(problem::centsAsDouble(*value))) : py::object(py::none());
}

template <typename T> py::object optionalValue(const std::optional<T>& value) {
    return value ? py::cast(*value) : py::object(py::none());
}

py::dict rowDict(const reference::BestKnownRow& row) {
    py::dict d;
    d["instance"] = row.instance;
    d["sha256"] = row.sha256;
    d["nodes"] = row.nodes;
    d["depots"] = row.depots;
    d["task_nodes"] = row.taskNodes;
    d["required_sides"] = row.requiredSides;
    d["routes"] = row.routes;
    d["cost"] = problem::centsAsDouble(row.cost);
    d["opening_cost"] = problem::centsAsDouble(row.openingCost);
    d["vehicle_cost"] = problem::centsAsDouble(row.vehicleCost);
    d["length"] = problem::centsAsDouble(row.length);
    d["lower_bound"] = optionalCents(row.lowerBound);
    // The number is parsed back from the text, so it has that text's rounding. std::stod follows
    // the current C locale: where the decimal mark is a comma, "1.25" would be read as 1.
    const std::string gap = reference::gapText(row.cost, row.lowerBound);
    d["gap_percent"] =
        gap.empty() ? py::object(py::none()) : py::object(py::float_(std::stod(gap)));
    d["proven_optimal"] = row.provenOptimal();
    d["bound_method"] = row.boundMethod;
    d["bound_nodes"] = optionalValue(row.boundNodes);
    d["bound_seconds"] = optionalValue(row.boundSeconds);
    d["found_by"] = row.foundBy;
    d["settings"] = row.settings;
    d["cpu_seconds"] = optionalValue(row.cpuSeconds);
    d["date"] = row.date;
    return d;
}

} // namespace

void bindReference(py::module_& m) {
    m.def(
        "read_best_known",
        [](const py::object& pathArg) {
            const std::string path = pathArgument(pathArg, "path");
            std::vector<reference::BestKnownRow> rows;
            {
                // Nothing in this block may touch a Python object. The lock is retaken at its end,
                // also when the reader throws, so the error translator and the list below run with
                // it held.
                py::gil_scoped_release unlocked;
                rows = reference::readBestKnown(path);
            }
            py::list list;
            for (const reference::BestKnownRow& row : rows)
                list.append(rowDict(row));
            return list;
        },
        py::call_guard<CNumbers>(), py::arg("path"),
        R"(Reads a reference library's best-known table (best-known.csv) as
`lrpcity-cli reference table` does, refusing what it refuses. One dict per
row: its columns, figures as numbers, empty ones None, proven_optimal a bool.)");
}

} // namespace lrp::python
