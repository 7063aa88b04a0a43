#include "python/solution_binding.hpp"

#include "evaluate/solution_json.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/python_errors.hpp"

#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>

namespace py = pybind11;

namespace lrp::python {
namespace {

using problem::Route;
using problem::ServedTasks;
using problem::Side;

py::object servedNodes(const Route& route) {
    if (!route.served) return py::none();
    return py::cast(route.served->nodes);
}

py::object servedSides(const Route& route) {
    if (!route.served) return py::none();
    py::list sides;
    for (const Side& side : route.served->sides)
        sides.append(py::make_tuple(side.from, side.to));
    return sides;
}

std::vector<int> nodeList(const py::handle& nodes, const char* name) {
    std::vector<int> result;
    if (!py::isinstance<py::iterable>(nodes) || py::isinstance<py::str>(nodes))
        throw ArgumentError(name, "expected a sequence of node numbers");
    for (const py::handle item : nodes)
        result.push_back(static_cast<int>(seedArgument(item, name)));
    return result;
}

Route makeRoute(const py::object& nodes, int depot, const py::object& nodesServed,
                const py::object& sidesServed) {
    Route route;
    route.depot = depot;
    route.nodes = nodeList(nodes, "nodes");
    if (nodesServed.is_none() && sidesServed.is_none()) return route;
    ServedTasks served;
    if (!nodesServed.is_none()) served.nodes = nodeList(nodesServed, "served_nodes");
    if (!sidesServed.is_none()) {
        if (!py::isinstance<py::iterable>(sidesServed) || py::isinstance<py::str>(sidesServed))
            throw ArgumentError("served_sides", "expected (from, to) pairs");
        for (const py::handle pair : sidesServed) {
            const std::vector<int> ends = nodeList(pair, "served_sides");
            if (ends.size() != 2) throw ArgumentError("served_sides", "expected (from, to) pairs");
            served.sides.push_back({ends[0], ends[1]});
        }
    }
    route.served = std::move(served);
    return route;
}

std::string reprOf(const Route& route) {
    std::string text = "<lrpcity.Route depot=" + std::to_string(route.depot) + " nodes=[";
    for (std::size_t k = 0; k < route.nodes.size(); ++k)
        text += (k ? ", " : "") + std::to_string(route.nodes[k]);
    text += "]";
    if (route.served)
        text += " serving " + std::to_string(route.served->nodes.size()) + " nodes and " +
                std::to_string(route.served->sides.size()) + " sides";
    return text + ">";
}

bool endsWithJson(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 5);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".json";
}

void write(const Solution& solution, const py::object& pathArg, const py::object& formArg) {
    const std::string path = pathArgument(pathArg, "path");
    std::string form = formArg.is_none() ? (endsWithJson(path) ? "json" : "text")
                                         : py::str(formArg).cast<std::string>();
    if (form != "json" && form != "text")
        throw ArgumentError("form", "expected \"text\" or \"json\", got \"" + form + "\"");
    py::gil_scoped_release unlocked;
    namingFile(path, [&] {
        writeBytesAtomically(path, form == "json" ? evaluate::formatSolutionJson(solution.routes)
                                                  : problem::formatSolutionText(solution.routes));
    });
}

} // namespace

problem::Solution routesArgument(const py::handle& solution) {
    if (py::isinstance<Solution>(solution)) return solution.cast<const Solution&>().routes;
    if (!py::isinstance<py::iterable>(solution) || py::isinstance<py::str>(solution))
        throw ArgumentError("solution", "expected a path, an lrpcity.Solution or a list of routes");
    problem::Solution routes;
    for (const py::handle item : solution) {
        if (py::isinstance<Route>(item))
            routes.routes.push_back(item.cast<const Route&>());
        else
            routes.routes.push_back(
                makeRoute(py::reinterpret_borrow<py::object>(item), 0, py::none(), py::none()));
    }
    return routes;
}

void bindSolution(py::module_& m) {
    py::class_<Route>(m, "Route", R"(One route: the nodes driven, from its depot's node back to it.

`depot` is the depot number (0: the lowest-numbered depot on the first node).
`served_nodes` and `served_sides` say which task nodes and required sides the
route serves; None leaves that choice to the checker, as for route text.)")
        .def(py::init(&makeRoute), py::arg("nodes"), py::kw_only(), py::arg("depot") = 0,
             py::arg("served_nodes") = py::none(), py::arg("served_sides") = py::none())
        .def_property_readonly(
            "depot", [](const Route& r) { return r.depot; }, "Depot number, 0 when not named.")
        .def_property_readonly(
            "nodes", [](const Route& r) { return r.nodes; }, "Node numbers in driving order.")
        .def_property_readonly("served_nodes", &servedNodes,
                               "Task nodes the route serves, or None.")
        .def_property_readonly("served_sides", &servedSides,
                               "Required sides the route serves as (from, to), or None.")
        .def("__repr__", &reprOf);

    py::class_<Solution>(m, "Solution",
                         R"(Routes that together form a plan, as solve() returns them.

`record` is the record of the run that made them (a dict), or None.)")
        .def(py::init([](const py::object& routes) {
                 return Solution{routesArgument(routes), py::none()};
             }),
             py::arg("routes"))
        .def_property_readonly(
            "routes", [](const Solution& s) { return s.routes.routes; }, "The routes.")
        .def_readonly("record", &Solution::record)
        .def("write", &write, py::call_guard<CNumbers>(), py::arg("path"),
             py::arg("form") = py::none(),
             R"(Writes the solution at `path`, exactly there: as JSON (routes with their
depots and what they serve) when `path` ends in ".json" or form="json", else
as the route text that the window's "Read Sol." and `lrpcity-cli render` read,
each route's header naming its depot and the task nodes it serves. The file is
replaced all at once.)")
        .def("__len__", [](const Solution& s) { return s.routes.routes.size(); })
        .def("__repr__", [](const Solution& s) {
            return "<lrpcity.Solution " + std::to_string(s.routes.routes.size()) + " routes>";
        });
}

} // namespace lrp::python
