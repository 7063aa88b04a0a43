/*
 * Checks a solution against an instance and hands the verdict to Python as read-only objects. A
 * solution arrives as a path or as routes in memory; either way it ends in
 * evaluate::evaluateSolution, whose figures are kept in a Report beside the instance they were
 * computed for. Amounts stay in hundredths inside and become reals when a property is read.
 * Pickling and equality share the functions that flatten a Report or a Cost to tuples, so a field
 * missing there is lost by pickling and ignored by ==. The checking runs without the GIL, between
 * converting the arguments and raising warnings.
 */
#include "python/evaluate_binding.hpp"

#include "evaluate/evaluation.hpp"
#include "evaluate/report.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/run_record.hpp"
#include "model/errors.hpp"
#include "problem/shortest_paths.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/instance_binding.hpp"
#include "python/python_errors.hpp"
#include "python/shown_numbers.hpp"
#include "python/solution_binding.hpp"

#include <pybind11/stl.h>

#include <memory>

namespace py = pybind11;

namespace lrp::python {
namespace {

using evaluate::DepotFigures;
using evaluate::Finding;
using evaluate::RouteFigures;
using evaluate::SharedTaskNode;

// The problem pointer is the instance's own, shared rather than copied; the text and JSON reports
// need it again after the check. Holding the instance keeps a Report usable once the caller has
// dropped theirs.
struct Report {
    evaluate::Evaluation evaluation;
    std::shared_ptr<const problem::Problem> problem;
    Instance instance; // what it was checked against, for pickling
};

// Findings made while reading the file are moved into the evaluation, so the report holds them
// beside the checker's own. Reading comes first: a file that cannot be read raises before the
// shortest paths are set up.
Report evaluateFile(const Instance& instance, const std::string& path) {
    return namingFile(path, [&] {
        evaluate::ReadSolution read = evaluate::readSolution(path);
        problem::ShortestPaths paths(*instance.problem);
        return Report{evaluate::evaluateSolution(*instance.problem, paths, read.solution,
                                                 std::move(read.findings)),
                      instance.problem, instance};
    });
}

// Routes from memory have no reading step, hence no findings to pass in. ShortestPaths is made for
// this call and dropped with it, so calls on one instance share just the constant problem.
Report evaluateRoutes(const Instance& instance, const problem::Solution& routes) {
    problem::ShortestPaths paths(*instance.problem);
    return Report{evaluate::evaluateSolution(*instance.problem, paths, routes), instance.problem,
                  instance};
}

// A str, bytes or os.PathLike is taken as a file name before anything else is tried; any other
// object must convert to routes. Both ways convert the Python argument while the GIL is still
// held.
Report evaluateSolution(const Instance& instance, const py::object& solution) {
    if (isPathArgument(solution)) {
        const std::string path = pathArgument(solution, "solution");
        Report report;
        // Declared outside the block so that they outlive it. An instance without a path is named
        // in the warning by its seed, such as "seed 42".
        std::string warning;
        {
            py::gil_scoped_release unlocked;
            report = evaluateFile(instance, path);
            // As the command line: a plan made for another instance is told of.
            warning = experiment::otherInstanceWarning(
                path, {"", instance.seed, instance.sliders, "", false},
                instance.path.empty() ? "seed " + std::to_string(instance.seed) : instance.path,
                sets::Links::Follow);
        }
        // Raising a Python warning needs the GIL, which the end of the block has taken back.
        if (!warning.empty()) warnUser(warning);
        return report;
    }
    // Once converted, the routes are plain C++ data, so the GIL can be released for the check.
    const problem::Solution routes = routesArgument(solution);
    py::gil_scoped_release unlocked;
    return evaluateRoutes(instance, routes);
}

// The evaluation counts arcs from 0, while Python sees them numbered from 1 as in the instance's
// arc table: indices 0 and 4 become 1 and 5.
std::vector<int> arcNumbers(const std::vector<int>& arcIndices) {
    std::vector<int> numbers;
    numbers.reserve(arcIndices.size());
    for (int index : arcIndices)
        numbers.push_back(index + 1);
    return numbers;
}

// Serves both the text property and __str__, which are bound without a call guard, so the "C"
// number locale is set here and must last until the text is formatted.
std::string reportText(const Report& report) {
    const CNumbers numbers;
    return evaluate::formatEvaluationText(*report.problem, report.evaluation);
}

// The dict is parsed back from the JSON text instead of being built field by field, so it cannot
// drift from what the JSON report writes. The number locale comes from the call guard at its
// binding.
py::object reportDict(const Report& report) {
    return py::module_::import("json").attr("loads")(
        evaluate::formatEvaluationJson(*report.problem, report.evaluation));
}

// A report's figures as plain values, for pickling and comparing by value.
py::tuple costState(const problem::CostBreakdown& c) {
    // The stored amounts, not the rounded reals the properties show, so == sees differences that
    // rounding would hide.
    return py::make_tuple(c.openingCost, c.vehicleCost, c.length);
}

problem::CostBreakdown costOfState(const py::tuple& state) {
    // Same order as costState: opening, vehicles, length. A tuple of another size is refused
    // before an element is read.
    if (state.size() != 3) throw ArgumentError("state", "not a pickled lrpcity.Cost");
    return {state[0].cast<problem::Cents>(), state[1].cast<problem::Cents>(),
            state[2].cast<problem::Cents>()};
}

// Item k here is read as state[k] in evaluationOfState: routes 0, depots 1, shared nodes 2, length
// 3, travel time 4, service time 5, load 6, cost 7, findings 8, header flag 9. The inner tuples
// are matched by position too. A new field has to be added in both functions, and the size checked
// there raised with it; it then takes part in == as well.
py::tuple evaluationState(const evaluate::Evaluation& e) {
    py::list routes, depots, shared, findings;
    for (const RouteFigures& r : e.routes)
        routes.append(py::make_tuple(r.number, r.depot, r.nodeCount, r.legsCompleted, r.length,
                                     r.travelTime, r.serviceTime, r.load, r.servedNodes,
                                     r.drivenArcs));
    for (const DepotFigures& d : e.openDepots)
        depots.append(py::make_tuple(d.number, d.load, d.capacity, d.routes));
    for (const SharedTaskNode& t : e.sharedTaskNodes)
        shared.append(py::make_tuple(t.node, t.visitingRoutes, t.servingRoute));
    // The kind travels as the enumerator's number, so renumbering FindingKind would change what a
    // stored pickle means. The text goes as bytes because a str would require it to be valid
    // UTF-8.
    for (const Finding& f : e.findings)
        findings.append(
            py::make_tuple(static_cast<int>(f.kind), f.route, f.position, py::bytes(f.text)));
    return py::make_tuple(routes, depots, shared, e.length, e.travelTime, e.serviceTime, e.load,
                          costState(e.cost), findings, e.headerHintsSetAside);
}

evaluate::Evaluation evaluationOfState(const py::tuple& state) {
    if (state.size() != 10) throw ArgumentError("state", "not a pickled lrpcity.Report");
    evaluate::Evaluation e;
    for (const py::handle item : state[0]) {
        const auto r = py::reinterpret_borrow<py::tuple>(item);
        // The braces fill RouteFigures by position, in the order evaluationState wrote them:
        // number, depot, node count, completed legs, length, travel time, service time, load,
        // served nodes, driven arcs. The arcs are kept as indices from 0, without the shift
        // arcNumbers makes for display.
        e.routes.push_back({r[0].cast<int>(), r[1].cast<int>(), r[2].cast<int>(), r[3].cast<int>(),
                            r[4].cast<problem::Cents>(), r[5].cast<problem::Cents>(),
                            r[6].cast<problem::Cents>(), r[7].cast<long>(),
                            r[8].cast<std::vector<int>>(), r[9].cast<std::vector<int>>()});
    }
    for (const py::handle item : state[1]) {
        const auto d = py::reinterpret_borrow<py::tuple>(item);
        e.openDepots.push_back(
            {d[0].cast<int>(), d[1].cast<long>(), d[2].cast<int>(), d[3].cast<int>()});
    }
    for (const py::handle item : state[2]) {
        const auto t = py::reinterpret_borrow<py::tuple>(item);
        e.sharedTaskNodes.push_back(
            {t[0].cast<int>(), t[1].cast<std::vector<int>>(), t[2].cast<int>()});
    }
    e.length = state[3].cast<problem::Cents>();
    e.travelTime = state[4].cast<problem::Cents>();
    e.serviceTime = state[5].cast<problem::Cents>();
    e.load = state[6].cast<long>();
    e.cost = costOfState(state[7]);
    for (const py::handle item : state[8]) {
        const auto f = py::reinterpret_borrow<py::tuple>(item);
        e.findings.push_back({static_cast<evaluate::FindingKind>(f[0].cast<int>()),
                              f[1].cast<int>(), f[2].cast<int>(), f[3].cast<std::string>()});
    }
    e.headerHintsSetAside = state[9].cast<bool>();
    return e;
}

// The instance goes in as a Python object, so pickle uses Instance's own pickling and == its own
// __eq__: two reports are equal when their instances and their flattened figures are.
py::tuple reportState(const Report& r) {
    return py::make_tuple(py::cast(r.instance), evaluationState(r.evaluation));
}

Report reportOfState(const py::tuple& state) {
    if (state.size() != 2) throw ArgumentError("state", "not a pickled lrpcity.Report");
    // The problem is not in the pickle; it comes with the instance, and the report shares its
    // pointer just as a freshly computed one does.
    const Instance instance = state[0].cast<Instance>();
    return Report{evaluationOfState(state[1]), instance.problem, instance};
}

// Binds the value types a Report hands out. They have no __init__, so Python code gets them from a
// report, or a Cost from its pickle, and cannot construct them itself.
void bindParts(py::module_& m) {
    py::class_<problem::CostBreakdown> cost(m, "Cost",
                                            "A solution's cost and its three parts; costs compare "
                                            "equal by value and pickle.");
    // Equality is by value and there is no hash to match it: None makes hash(cost) a TypeError, so
    // a Cost cannot be a dict key or set member.
    cost.attr("__hash__") = py::none();
    // pybind11 tries overloads in the order they are defined. A Cost on the right takes the first;
    // another object falls to the second, which answers False. In the reverse order the second
    // would accept a Cost too, and no two would be equal.
    cost.def("__eq__",
             [](const problem::CostBreakdown& a, const problem::CostBreakdown& b) {
                 return costState(a).equal(costState(b));
             })
        .def("__eq__", [](const problem::CostBreakdown&, const py::object&) { return false; })
        .def(py::pickle(&costState, &costOfState))
        .def_property_readonly(
            "total", [](const problem::CostBreakdown& c) { return shownReal(c.total()); },
            "opening + vehicles + length.")
        .def_property_readonly(
            "opening", [](const problem::CostBreakdown& c) { return shownReal(c.openingCost); },
            "Opening costs of the depots used.")
        .def_property_readonly(
            "vehicles", [](const problem::CostBreakdown& c) { return shownReal(c.vehicleCost); },
            "Routes times the vehicle's cost.")
        .def_property_readonly(
            "length", [](const problem::CostBreakdown& c) { return shownReal(c.length); },
            "Length driven.")
        .def("__repr__", [](const problem::CostBreakdown& c) {
            return "<lrpcity.Cost " + problem::formatCents(c.total()) + " = opening " +
                   problem::formatCents(c.openingCost) + " + vehicles " +
                   problem::formatCents(c.vehicleCost) + " + length " +
                   problem::formatCents(c.length) + ">";
        });

    // Counts and numbers are bound directly; amounts go through lambdas because the struct holds
    // hundredths and Python is shown reals.
    py::class_<RouteFigures>(m, "RouteFigures", "One route as the checker reads it.")
        .def_readonly("number", &RouteFigures::number, "Route number, from 1.")
        .def_readonly("depot", &RouteFigures::depot, "Depot number, 0 when it has none.")
        .def_readonly("node_count", &RouteFigures::nodeCount, "Nodes listed.")
        .def_readonly("legs_completed", &RouteFigures::legsCompleted,
                      "Legs between nodes no arc joins, driven along a shortest path.")
        .def_property_readonly(
            "length", [](const RouteFigures& r) { return shownReal(r.length); }, "Length.")
        .def_property_readonly(
            "travel_time", [](const RouteFigures& r) { return shownReal(r.travelTime); },
            "Travel time.")
        .def_property_readonly(
            "service_time", [](const RouteFigures& r) { return shownReal(r.serviceTime); },
            "Service time of the task nodes it serves.")
        .def_readonly("load", &RouteFigures::load, "Quantity it serves.")
        .def_readonly("served_nodes", &RouteFigures::servedNodes, "Task nodes it serves.")
        .def_property_readonly(
            "driven_arcs", [](const RouteFigures& r) { return arcNumbers(r.drivenArcs); },
            "Arc numbers in driving order, completed legs included.")
        .def("__repr__", [](const RouteFigures& r) {
            return "<lrpcity.RouteFigures " + std::to_string(r.number) + ": depot " +
                   std::to_string(r.depot) + ", length " + problem::formatCents(r.length) +
                   ", load " + std::to_string(r.load) + ">";
        });

    // Here `routes` is a count, not a list: the routes themselves are in Report.routes, where
    // their depot equals this number.
    py::class_<DepotFigures>(m, "DepotFigures", "An open depot and what its routes carry.")
        .def_readonly("number", &DepotFigures::number)
        .def_readonly("load", &DepotFigures::load)
        .def_readonly("capacity", &DepotFigures::capacity)
        .def_readonly("routes", &DepotFigures::routes, "How many routes start there.");

    // visiting_routes becomes a new Python list on each access, so changing that list leaves the
    // report as it was.
    py::class_<SharedTaskNode>(m, "SharedTaskNode",
                               "A task node that several routes visit, and the one serving it.")
        .def_readonly("node", &SharedTaskNode::node)
        .def_readonly("visiting_routes", &SharedTaskNode::visitingRoutes)
        .def_readonly("serving_route", &SharedTaskNode::servingRoute);

    // kind and infeasible are both derived from the stored enumerator on access, so neither can
    // get out of step with it.
    py::class_<Finding>(m, "Finding", "One thing the checker found, as its report line says.")
        .def_property_readonly(
            "kind", [](const Finding& f) { return evaluate::kindName(f.kind); },
            "What was found, as the JSON report names it (\"TaskUnserved\", ...).")
        .def_readonly("route", &Finding::route, "Route number, 0 for the solution as a whole.")
        .def_readonly("position", &Finding::position,
                      "Position in the route, from 1; 0 for the route as a whole.")
        .def_readonly("text", &Finding::text, "The report's line.")
        .def_property_readonly(
            "infeasible", [](const Finding& f) { return evaluate::makesInfeasible(f.kind); },
            "Whether it makes the solution infeasible (a completed leg does not).")
        .def("__repr__", [](const Finding& f) { return "<lrpcity.Finding " + f.text + ">"; });
}

// The lambdas for the cost and the lists return copies, so altering a returned list does not
// change the report, and reading report.routes inside a loop copies the whole vector each time.
void bindReport(py::module_& m) {
    using evaluate::Evaluation;
    py::class_<Report> report(
        m, "Report",
        R"(The checker's report on a solution, as `lrpcity-cli evaluate` gives it.

Reals are rounded to 2 decimals, as the report prints them. str(report) is the
text report; to_dict() the JSON one. Reports compare equal by value (the same
instance, the same figures and findings) and pickle.)");
    // As for Cost: equality by value, so no hash.
    report.attr("__hash__") = py::none();
    // The typed == flattens both reports in full before comparing them, and as with Cost it must
    // stand before the catch-all overload.
    report
        .def("__eq__",
             [](const Report& a, const Report& b) { return reportState(a).equal(reportState(b)); })
        .def("__eq__", [](const Report&, const py::object&) { return false; })
        .def(py::pickle(&reportState, &reportOfState))
        .def_property_readonly(
            "feasible", [](const Report& r) { return r.evaluation.feasible(); },
            "No finding makes the solution infeasible.")
        .def_property_readonly(
            "cost", [](const Report& r) { return r.evaluation.cost; }, "The cost and its parts.")
        .def_property_readonly(
            "routes", [](const Report& r) { return r.evaluation.routes; }, "Per route figures.")
        .def_property_readonly(
            "open_depots", [](const Report& r) { return r.evaluation.openDepots; },
            "Depots some route starts at, by number.")
        .def_property_readonly(
            "shared_task_nodes", [](const Report& r) { return r.evaluation.sharedTaskNodes; },
            "Task nodes several routes visit, with the route chosen to serve each.")
        .def_property_readonly(
            "findings", [](const Report& r) { return r.evaluation.findings; },
            "What the checker found, in the report's order.")
        .def_property_readonly(
            "length", [](const Report& r) { return shownReal(r.evaluation.length); },
            "Total length.")
        .def_property_readonly(
            "travel_time", [](const Report& r) { return shownReal(r.evaluation.travelTime); },
            "Total travel time.")
        .def_property_readonly(
            "service_time", [](const Report& r) { return shownReal(r.evaluation.serviceTime); },
            "Total service time.")
        .def_property_readonly(
            "load", [](const Report& r) { return r.evaluation.load; }, "Total quantity served.")
        .def_property_readonly(
            "header_hints_set_aside",
            [](const Report& r) { return r.evaluation.headerHintsSetAside; },
            "The route text headers' depots or served nodes did not fit and were set aside.")
        .def_property_readonly("text", &reportText, "The text report.")
        .def("to_dict", &reportDict, py::call_guard<CNumbers>(),
             "The JSON report (`lrpcity-cli evaluate --json`), as a dict.")
        .def("__str__", &reportText)
        .def("__repr__", [](const Report& r) {
            return std::string("<lrpcity.Report ") +
                   (r.evaluation.feasible() ? "feasible" : "infeasible") + ", " +
                   std::to_string(r.evaluation.routes.size()) + " routes, cost " +
                   problem::formatCents(r.evaluation.cost.total()) + ">";
        });
}

// The one gap of the command line, for figures Python holds (a results
// row, a run's trace): amounts in the instance's units, to the cent.
double gapPercentOf(const py::handle& cost, const py::handle& reference) {
    // Both are converted before either is judged; when neither is a number, the cost is the one
    // named.
    const std::optional<double> c = realNumber(cost), r = realNumber(reference);
    if (!c) throw ArgumentError("cost", "expected a number, got " + shown(cost));
    if (!r) throw ArgumentError("reference", "expected a number, got " + shown(reference));
    const std::optional<double> gap = experiment::gapOfFigures(*c, *r);
    // An empty result means an amount out of range, without saying which. Trying the cost against
    // a reference of 1 tells: cost 100 with reference 1e17 passes that trial, so the reference is
    // named; cost 1e17 fails it, so the cost is named, also when both are too large.
    if (!gap)
        throw ArgumentError(experiment::gapOfFigures(*c, 1) ? "reference" : "cost",
                            "expected an amount below 1e16 in size, got " +
                                shown(experiment::gapOfFigures(*c, 1) ? reference : cost));
    return *gap;
}

} // namespace

void bindEvaluate(py::module_& m) {
    // A cost of 110 against a reference of 100 gives 10; against a reference of 0 it gives 0.
    m.def("gap_percent", &gapPercentOf, py::arg("cost"), py::arg("reference"),
          R"(How far `cost` lies above `reference` (a lower bound, a best-known or another
run's cost), in percent of the reference: 100 (cost - reference) / reference,
exact to the cent, 0 when the reference is not positive. The gap every table
of lrpcity shows.)");
    // Parts come before Report because pybind11 can put a type's Python name into a signature's
    // docstring just when that type is already registered.
    bindParts(m);
    bindReport(m);
    // The guard sets the number locale of the calling thread. It stays in force while
    // evaluateSolution runs without the GIL, since that work remains on the same thread.
    m.def("evaluate", &evaluateSolution, py::call_guard<CNumbers>(), py::arg("instance"),
          py::arg("solution"),
          R"(Checks a solution of `instance` and scores it, as `lrpcity-cli evaluate` does.

`solution` is a path (route text as "Read Sol." reads it, or a .json solution),
a Solution, or a list of routes (Route objects, or node sequences whose depot
and served tasks the checker chooses). An infeasible solution is reported, not
raised; a file that cannot be read raises.)");
}

} // namespace lrp::python
