/*
 * Turns the records of a classic benchmark instance into Python dicts. A table starts from a
 * vector of rows, either the problem's own records or just the numbers 1 to n, and small lambdas
 * read its columns off those rows, so the columns of one table share length and order. Amounts in
 * hundredths are converted on the way out. The vehicle is a single record, so it becomes a dict of
 * plain values.
 */
#include "python/classic_tables.hpp"

#include "export/instance_tables.hpp"
#include "python/columns.hpp"
#include "source/classic_problem.hpp"

namespace py = pybind11;

namespace lrp::python {
namespace {

double units(problem::Cents cents) {
    return exporting::hundredthsValue(cents);
}

} // namespace

py::dict classicNodeColumns(const source::ClassicInstance& classic,
                            const problem::Problem& problem) {
    // The rows are bare node numbers, because a node's fields lie in different places: its
    // position in `classic`, its quantity and service time in `problem`. Those two vectors are
    // indexed by the number itself, so slot 0 is not read.
    std::vector<int> numbers;
    for (int n = 1; n <= problem.nodeCount; ++n)
        numbers.push_back(n);
    Columns c;
    c.add("number", numbers, [](int n) { return n; });
    c.add("x", numbers, [&](int n) { return source::positionOf(classic, n).x; });
    c.add("y", numbers, [&](int n) { return source::positionOf(classic, n).y; });
    c.add("quantity", numbers,
          [&](int n) { return problem.quantity[static_cast<std::size_t>(n)]; });
    c.add("service_time", numbers,
          [&](int n) { return units(problem.serviceTime[static_cast<std::size_t>(n)]); });
    return c.table();
}

py::dict legColumns(const problem::Problem& problem) {
    std::vector<int> numbers;
    for (std::size_t a = 1; a <= problem.arcs.size(); ++a)
        numbers.push_back(static_cast<int>(a));
    // Arcs are numbered from 1 but stored from 0: arc 1 is arcs[0].
    const auto arc = [&](int a) -> const problem::Arc& {
        return problem.arcs[static_cast<std::size_t>(a - 1)];
    };
    Columns c;
    c.add("number", numbers, [](int a) { return a; });
    c.add("from", numbers, [&](int a) { return arc(a).from; });
    c.add("to", numbers, [&](int a) { return arc(a).to; });
    c.add("length", numbers, [&](int a) { return units(arc(a).length); });
    return c.table();
}

py::dict problemTaskNodeColumns(const problem::Problem& problem) {
    using Row = problem::TaskNode;
    Columns c;
    c.add("node", problem.taskNodes, [](const Row& t) { return t.node; });
    c.add("quantity", problem.taskNodes, [](const Row& t) { return t.quantity; });
    c.add("service_time", problem.taskNodes, [](const Row& t) { return units(t.serviceTime); });
    return c.table();
}

py::dict problemDepotColumns(const problem::Problem& problem) {
    using Row = problem::Depot;
    Columns c;
    c.add("number", problem.depots, [](const Row& d) { return d.number; });
    c.add("node", problem.depots, [](const Row& d) { return d.node; });
    c.add("capacity", problem.depots, [](const Row& d) { return d.capacity; });
    c.add("opening_cost", problem.depots, [](const Row& d) { return units(d.opening); });
    return c.table();
}

py::dict problemVehicle(const problem::Problem& problem) {
    py::dict v;
    v["capacity"] = problem.vehicle.capacity;
    // Both branches need one type, hence py::object around the int.
    v["range"] = problem.vehicle.range ? py::object(py::int_(*problem.vehicle.range)) : py::none();
    v["cost"] = units(problem.vehicle.routeCost);
    return v;
}

} // namespace lrp::python
