/*
 * Gives Python the routes, solutions and run records of the solver, and turns Python values back
 * into them. Each type has a plain form: a tuple for a Route, JSON text for a RunRecord, and for a
 * Solution a tuple that holds both. Pickling stores this form and rebuilds the object from it, and
 * Route and Solution are compared by it, so a field left out would be lost by a pickle and ignored
 * by ==. Plain node lists, constructor arguments and unpickled routes come in through makeRoute,
 * which checks them.
 */
#include "python/solution_binding.hpp"

#include "evaluate/solution_json.hpp"
#include "experiment/recorded_solution.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "problem/cents.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/python_errors.hpp"

#include <nlohmann/json.hpp>
#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace py = pybind11;

namespace lrp::python {
namespace {

using experiment::RunRecord;
using problem::Route;
using problem::ServedTasks;
using problem::Side;

// None and an empty list differ: None means the route does not say what it serves, an empty list
// that it does and names no nodes.
py::object servedNodes(const Route& route) {
    if (!route.served) return py::none();
    return py::cast(route.served->nodes);
}

// Gives the (from, to) pairs in the shape makeRoute accepts, so a pickled route can be rebuilt
// from them.
py::object servedSides(const Route& route) {
    if (!route.served) return py::none();
    py::list sides;
    for (const Side& side : route.served->sides)
        sides.append(py::make_tuple(side.from, side.to));
    return sides;
}

// Takes any iterable, a generator too, and reads it once. A str is iterable as well and is refused
// here, or "12" would be read as the items "1" and "2". The name is the argument an error blames.
std::vector<int> nodeList(const py::handle& nodes, const char* name) {
    std::vector<int> result;
    if (!py::isinstance<py::iterable>(nodes) || py::isinstance<py::str>(nodes))
        throw ArgumentError(name, "expected a sequence of node numbers");
    for (const py::handle item : nodes)
        result.push_back(static_cast<int>(seedArgument(item, name)));
    return result;
}

// Serves as the Python constructor and also rebuilds pickled routes and plain node lists, so the
// same checks hold for them. No instance is at hand, so whether the nodes or the depot exist is
// not tested here.
Route makeRoute(const py::object& nodes, const py::object& depot, const py::object& nodesServed,
                const py::object& sidesServed) {
    Route route;
    const auto number = wholeNumber(depot);
    // The upper limit is that of int, so the cast below cannot overflow. 0 is allowed and stands
    // for a depot that is not named.
    if (!number || *number < 0 || *number > std::numeric_limits<int>::max())
        throw ArgumentError("depot",
                            "expected a depot number (0: the first node's), got " + shown(depot));
    route.depot = static_cast<int>(*number);
    route.nodes = nodeList(nodes, "nodes");
    // With both left out, served stays unset, which is not the same as set and empty.
    if (nodesServed.is_none() && sidesServed.is_none()) return route;
    // One argument is enough to set both lists: Route([1, 2, 1], served_sides=[(1, 2)]) has
    // served_nodes [] and not None.
    ServedTasks served;
    if (!nodesServed.is_none()) served.nodes = nodeList(nodesServed, "served_nodes");
    if (!sidesServed.is_none()) {
        if (!py::isinstance<py::iterable>(sidesServed) || py::isinstance<py::str>(sidesServed))
            throw ArgumentError("served_sides", "expected (from, to) pairs");
        for (const py::handle pair : sidesServed) {
            // A pair may be a tuple, a list or another iterable of two numbers: [3, 7] becomes the
            // side from 3 to 7, while (3, 7, 9) raises.
            const std::vector<int> ends = nodeList(pair, "served_sides");
            if (ends.size() != 2) throw ArgumentError("served_sides", "expected (from, to) pairs");
            served.sides.push_back({ends[0], ends[1]});
        }
    }
    route.served = std::move(served);
    return route;
}

// A route as plain values, for pickling and comparing: (nodes, depot,
// served_nodes, served_sides, hinted).
py::tuple routeState(const Route& route) {
    // routeOfState reads these values by position, so a new field must be added in both places and
    // to the size check there. Equality of routes compares this tuple, hinted included.
    return py::make_tuple(py::cast(route.nodes), route.depot, servedNodes(route),
                          servedSides(route), route.hinted);
}

Route routeOfState(const py::tuple& state) {
    if (state.size() != 5) throw ArgumentError("state", "not a pickled lrpcity.Route");
    // Sets what the constructor takes; hinted is not among its arguments and is added after it.
    Route route = makeRoute(state[0], state[1], state[2], state[3]);
    route.hinted = state[4].cast<bool>();
    return route;
}

// Depot 2 with nodes 5, 8, 5 gives "<lrpcity.Route depot=2 nodes=[5, 8, 5]>". The part on serving
// is added only when served is set, even if both its counts are 0.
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
    // Without this test size() - 5 would wrap round to a huge number for a short path, and substr
    // would throw.
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 5);
    // Case is ignored, so "Plan.JSON" counts too. The lambda takes unsigned char because tolower
    // is undefined for negative values, which bytes outside ASCII can have as plain char.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".json";
}

// The JSON of `solve --json`: the instance file it was made for (when read
// from one), the routes, and the run record when solve() made it.
std::string solutionJson(const Solution& solution) {
    // Without a record only the routes are written, even if an instance is known. A solution built
    // from a list of routes ends here.
    if (!solution.record) return evaluate::formatSolutionJson(solution.routes);
    if (solution.instance)
        return experiment::formatRecordedSolution(*solution.instance, solution.routes,
                                                  *solution.record);
    // A generated instance has no file to name.
    const nlohmann::ordered_json document = {
        {"routes",
         nlohmann::ordered_json::parse(evaluate::formatSolutionJson(solution.routes)).at("routes")},
        {"run", experiment::runRecordJson(*solution.record)}};
    // Indents by two spaces and leaves characters outside ASCII as they are. Bytes that are not
    // valid UTF-8 are replaced by a substitute character; the default handler would throw.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void write(const Solution& solution, const py::object& pathArg, const py::object& formArg) {
    const std::string path = pathArgument(pathArg, "path");
    // A form that is given wins over the file name: form="text" with "plan.json" writes route
    // text. Other objects are turned into their str() and then fail the test below.
    std::string form = formArg.is_none() ? (endsWithJson(path) ? "json" : "text")
                                         : py::str(formArg).cast<std::string>();
    if (form != "json" && form != "text")
        throw ArgumentError("form", "expected \"text\" or \"json\", got " + shown(formArg));
    // From here on only C++ data is used, so other Python threads may run during the formatting
    // and the write.
    py::gil_scoped_release unlocked;
    namingFile(path, [&] {
        // The text is complete before writeBytesAtomically is called, so a failure in formatting
        // leaves an existing file untouched.
        writeBytesAtomically(path, form == "json" ? solutionJson(solution)
                                                  : problem::formatSolutionText(solution.routes));
    });
}

// Goes through JSON text and Python's own parser, which yields ordinary dicts, lists and numbers.
// A NaN or infinity is dumped as null and so arrives as None.
py::object jsonValue(const nlohmann::ordered_json& value) {
    return py::module_::import("json").attr("loads")(value.dump());
}

// Tests whether a value is present and not what it is, so 0.0 stays 0.0 and does not become None.
py::object optionalReal(const std::optional<double>& value) {
    return value ? py::object(py::float_(*value)) : py::object(py::none());
}

// The same for whole numbers: round 0 is reported as 0.
py::object optionalWhole(const std::optional<long>& value) {
    return value ? py::object(py::int_(*value)) : py::object(py::none());
}

// The compact JSON that pickles store. Together with recordOfText it keeps what runRecordJson
// writes and nothing beyond that.
std::string recordText(const RunRecord& record) {
    return experiment::runRecordJson(record).dump();
}

// Reverses recordText; text that is not valid JSON throws.
RunRecord recordOfText(const std::string& text) {
    return experiment::parseRunRecord(nlohmann::json::parse(text), "record");
}

// A solution as plain values: (routes' states, record's JSON or None,
// instance identity's JSON or None).
py::tuple solutionState(const Solution& s) {
    // Routes are stored as their state tuples, so comparing two solutions goes by value down to
    // the single node.
    py::list routes;
    for (const Route& route : s.routes.routes)
        routes.append(routeState(route));
    // The record and the instance count in comparisons as well: two solutions with the same routes
    // are unequal if the JSON of their records differs.
    return py::make_tuple(
        routes, s.record ? py::object(py::str(recordText(*s.record))) : py::object(py::none()),
        s.instance ? py::object(py::str(experiment::identityJson(*s.instance).dump()))
                   : py::object(py::none()));
}

// Takes the three values in the order solutionState wrote them. The routes pass through
// routeOfState, and so meet the checks of the constructor again.
Solution solutionOfState(const py::tuple& state) {
    if (state.size() != 3) throw ArgumentError("state", "not a pickled lrpcity.Solution");
    Solution s;
    for (const py::handle route : state[0])
        s.routes.routes.push_back(routeOfState(py::reinterpret_borrow<py::tuple>(route)));
    // A None leaves the optional member unset, as it was when the solution was pickled.
    if (!state[1].is_none()) s.record = recordOfText(state[1].cast<std::string>());
    if (!state[2].is_none())
        s.instance = experiment::parseIdentity(nlohmann::json::parse(state[2].cast<std::string>()),
                                               "instance");
    return s;
}

void bindRunRecord(py::module_& m) {
    using experiment::OperatorCounts;
    using experiment::TracePoint;
    // No constructor is bound: a script cannot build a record from figures of its own, and the
    // properties have no setters.
    py::class_<RunRecord> record(
        m, "RunRecord",
        R"(The record of one solver run, as `solve --json` writes it and results.csv lists it.

The attributes carry the names of results.csv's columns: feasible, cost,
opening_cost, vehicle_cost, length, routes, open_depots, lower_bound,
gap_percent, rounds, stopped_by, first_feasible_round, best_round,
wall_seconds, cpu_seconds, first_feasible_seconds, best_seconds,
bound_seconds (CPU seconds computing the lower bound in this run, 0 when it
was known), bound_source ("computed", "cache" or "set"); the settings
those of the record: time_limit, cpu_time_limit, iterations, seed, depots,
parameters. A figure or a setting that does not apply is None. to_dict() is
the "run" member of the JSON solution.)");
    // The attributes flatten the record's result, effort and settings into one level. Of the two
    // __eq__ overloads pybind11 tries the first, by value, and falls to the second for other
    // types, so comparing with None gives False and not a TypeError.
    record
        .def_property_readonly("program_version",
                               [](const RunRecord& r) { return r.programVersion; })
        .def_property_readonly("feasible", [](const RunRecord& r) { return r.result.feasible; })
        .def_property_readonly("cost", [](const RunRecord& r) { return r.result.cost; })
        .def_property_readonly("opening_cost",
                               [](const RunRecord& r) { return r.result.openingCost; })
        .def_property_readonly("vehicle_cost",
                               [](const RunRecord& r) { return r.result.vehicleCost; })
        .def_property_readonly("length", [](const RunRecord& r) { return r.result.length; })
        .def_property_readonly("travel_time",
                               [](const RunRecord& r) { return r.result.travelTime; })
        .def_property_readonly("service_time",
                               [](const RunRecord& r) { return r.result.serviceTime; })
        .def_property_readonly("routes", [](const RunRecord& r) { return r.result.routes; })
        .def_property_readonly("open_depots",
                               [](const RunRecord& r) {
                                   // Only the depot numbers are passed on; whatever else an entry
                                   // of openDepots holds stays out of this list.
                                   std::vector<int> depots;
                                   for (const auto& d : r.result.openDepots)
                                       depots.push_back(d.depot);
                                   return depots;
                               })
        .def_property_readonly("lower_bound",
                               [](const RunRecord& r) { return r.result.lowerBound.total; })
        .def_property_readonly("gap_percent",
                               [](const RunRecord& r) { return r.result.gapPercent; })
        .def_property_readonly("rounds", [](const RunRecord& r) { return r.effort.rounds; })
        .def_property_readonly("stopped_by", [](const RunRecord& r) { return r.effort.stoppedBy; })
        .def_property_readonly(
            "first_feasible_round",
            [](const RunRecord& r) { return optionalWhole(r.effort.firstFeasibleRound); })
        .def_property_readonly("best_round",
                               [](const RunRecord& r) { return optionalWhole(r.effort.bestRound); })
        .def_property_readonly("wall_seconds",
                               [](const RunRecord& r) { return r.effort.wallSeconds; })
        .def_property_readonly("cpu_seconds",
                               [](const RunRecord& r) { return r.effort.cpuSeconds; })
        .def_property_readonly(
            "first_feasible_seconds",
            [](const RunRecord& r) { return optionalReal(r.effort.firstFeasibleSeconds); })
        .def_property_readonly(
            "best_seconds", [](const RunRecord& r) { return optionalReal(r.effort.bestSeconds); })
        .def_property_readonly("bound_seconds",
                               [](const RunRecord& r) { return r.effort.boundSeconds; })
        .def_property_readonly("bound_source",
                               [](const RunRecord& r) { return r.effort.boundSource; })
        .def_property_readonly(
            "time_limit", [](const RunRecord& r) { return optionalReal(r.settings.timeLimit); })
        .def_property_readonly(
            "cpu_time_limit",
            [](const RunRecord& r) { return optionalReal(r.settings.cpuTimeLimit); })
        .def_property_readonly(
            "iterations", [](const RunRecord& r) { return optionalWhole(r.settings.iterations); })
        .def_property_readonly("seed", [](const RunRecord& r) { return r.settings.seed; })
        .def_property_readonly("depots",
                               [](const RunRecord& r) {
                                   // An empty list in the settings means that no depots were
                                   // chosen, which Python sees as None.
                                   return r.settings.depots.empty()
                                              ? py::object(py::none())
                                              : py::object(py::cast(r.settings.depots));
                               })
        .def_property_readonly("parameters",
                               [](const RunRecord& r) {
                                   // Taken from the JSON form, so names and structure are those of
                                   // the written record. The settings are converted anew at each
                                   // access.
                                   return jsonValue(experiment::settingsJson(r.settings))
                                       .attr("__getitem__")("parameters");
                               })
        .def_property_readonly("trace",
                               [](const RunRecord& r) {
                                   // One (seconds, round, cost) tuple for each trace point, in the
                                   // order they are stored.
                                   py::list points;
                                   for (const TracePoint& p : r.trace)
                                       points.append(py::make_tuple(p.seconds, p.round, p.cost));
                                   return points;
                               })
        .def_property_readonly(
            "operators",
            [](const RunRecord& r) {
                // Converts the whole record to get at one member, at every access; a loop should
                // fetch it once and keep it.
                return jsonValue(experiment::runRecordJson(r)).attr("__getitem__")("operators");
            })
        .def(
            "to_dict", [](const RunRecord& r) { return jsonValue(experiment::runRecordJson(r)); },
            py::call_guard<CNumbers>(),
            "The record as the JSON solution of `solve --json` holds it (its \"run\").")
        .def("__eq__", [](const RunRecord& a, const RunRecord& b) { return a == b; })
        .def("__eq__", [](const RunRecord&, const py::object&) { return false; })
        .def(py::pickle([](const RunRecord& r) { return py::make_tuple(recordText(r)); },
                        [](const py::tuple& state) {
                            // The state is a tuple of one item, the JSON text, so another length
                            // cannot come from this class.
                            if (state.size() != 1)
                                throw ArgumentError("state", "not a pickled lrpcity.RunRecord");
                            return recordOfText(state[0].cast<std::string>());
                        }))
        .def("__repr__", [](const RunRecord& r) {
            // The cost is printed through the cents formatter, so it reads like the figures in
            // reports and not like a raw double.
            return "<lrpcity.RunRecord " + std::string(r.result.feasible ? "feasible" : "no plan") +
                   ", cost " + problem::formatCents(problem::printedCents(r.result.cost)) + ", " +
                   std::to_string(r.effort.rounds) + " rounds, stopped by " + r.effort.stoppedBy +
                   ">";
        });
    // Records are equal by value, while the default hash goes by identity, so equal ones could
    // both sit in a set. With None, hash() raises a TypeError.
    record.attr("__hash__") = py::none();
}

} // namespace

// Sends the record through its text form and back, so the result holds exactly what a reader of
// the JSON gets. A record treated this way equals its own unpickled copy.
RunRecord asWritten(const RunRecord& record) {
    return recordOfText(recordText(record));
}

problem::Solution routesArgument(const py::handle& solution) {
    // Tested first, since a Solution can be iterated too. Its routes are copied; its record and
    // instance are not passed on.
    if (py::isinstance<Solution>(solution)) return solution.cast<const Solution&>().routes;
    // Paths have to be dealt with by the caller: a str is refused here, as its characters would
    // otherwise be taken for routes.
    if (!py::isinstance<py::iterable>(solution) || py::isinstance<py::str>(solution))
        throw ArgumentError("solution", "expected a path, an lrpcity.Solution or a list of routes");
    problem::Solution routes;
    // Routes and plain node lists may be mixed. A Route keeps its depot and what it serves; a list
    // such as [4, 9, 4] becomes a route with depot 0 and served unset.
    for (const py::handle item : solution) {
        if (py::isinstance<Route>(item))
            routes.routes.push_back(item.cast<const Route&>());
        else
            routes.routes.push_back(makeRoute(py::reinterpret_borrow<py::object>(item), py::int_(0),
                                              py::none(), py::none()));
    }
    return routes;
}

// Registers the record's class first, because the record property of Solution returns that type.
void bindSolution(py::module_& m) {
    bindRunRecord(m);
    py::class_<Route> route(m, "Route",
                            R"(One route: the nodes driven, from its depot's node back to it.

`depot` is the depot number (0: the lowest-numbered depot on the first node).
`served_nodes` and `served_sides` say which task nodes and required sides the
route serves; None leaves that choice to the checker, as for route text.
Routes compare equal by value and pickle.)");
    // The constructor takes only nodes by position, so a depot number cannot be passed as a second
    // list by mistake. The properties return copies: appending to route.nodes changes a temporary
    // list and not the route.
    route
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
        .def("__eq__",
             [](const Route& a, const Route& b) { return routeState(a).equal(routeState(b)); })
        .def("__eq__", [](const Route&, const py::object&) { return false; })
        .def(py::pickle(&routeState, &routeOfState))
        .def("__repr__", &reprOf);
    // Equal routes would get different identity hashes, as for RunRecord, so a route cannot be a
    // dict key or a member of a set.
    route.attr("__hash__") = py::none();

    py::class_<Solution> solution(m, "Solution",
                                  R"(Routes that together form a plan, as solve() returns them.

`record` is the RunRecord of the run that made them, or None. A solution
iterates over its routes, compares equal by value and pickles (so
multiprocessing returns it).)");
    // Iteration runs over a list made at that moment, which the iterator keeps alive, so it does
    // not depend on the Solution staying in existence.
    solution
        .def(py::init([](const py::object& routes) {
                 // Solution(other) is allowed and copies the routes alone: the two empty braces
                 // leave record and instance unset, so write() then gives JSON without a "run".
                 return Solution{routesArgument(routes), {}, {}};
             }),
             py::arg("routes"))
        .def_property_readonly(
            "routes", [](const Solution& s) { return s.routes.routes; }, "The routes.")
        .def_property_readonly(
            "record",
            [](const Solution& s) {
                // Python receives a copy of the record, which stays valid after the Solution is
                // gone.
                return s.record ? py::cast(*s.record) : py::object(py::none());
            },
            "The RunRecord of the run that made it, or None.")
        .def("write", &write, py::call_guard<CNumbers>(), py::arg("path"),
             py::arg("form") = py::none(),
             R"(Writes the solution at `path`, exactly there: as JSON when `path` ends in
".json" or form="json" (for a solution solve() made, the file `lrpcity-cli
solve --json` writes: the instance file, the routes with their depots and what
they serve, and the run record), else as the route text that the window's
"Read Sol." and `lrpcity-cli render` read, each route's header naming its depot
and the task nodes it serves. The file is replaced all at once.)")
        .def("__len__", [](const Solution& s) { return s.routes.routes.size(); })
        .def("__iter__", [](const Solution& s) { return py::iter(py::cast(s.routes.routes)); })
        .def("__eq__", [](const Solution& a,
                          const Solution& b) { return solutionState(a).equal(solutionState(b)); })
        .def("__eq__", [](const Solution&, const py::object&) { return false; })
        .def(py::pickle(&solutionState, &solutionOfState))
        .def("__repr__", [](const Solution& s) {
            return "<lrpcity.Solution " + std::to_string(s.routes.routes.size()) + " routes>";
        });
    // Value equality covers the record and the instance too, so here as well an identity hash
    // would contradict ==.
    solution.attr("__hash__") = py::none();
}

} // namespace lrp::python
