/*
 * Builds the evaluation as one JSON object, for programs rather than people to read. Small helpers
 * turn a route or a finding into an object, and formatEvaluationJson collects them in arrays, adds
 * totals and costs and returns the text. Nothing is recomputed but the feasible flag and the total
 * cost, which come from calls on the evaluation.
 */
#include "evaluate/report.hpp"

#include "files/text_format.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace lrp::evaluate {
namespace {

using nlohmann::json;

// The figure as the text report shows it, so both forms agree to the cent.
double cents(double value) {
    // Formats the value and reads the text back, so the number written is the double nearest to
    // the two-decimal figure: 12.3461 becomes 12.35.
    return std::strtod(formatReal2(value).c_str(), nullptr);
}

// A route without a depot is written with depot 0, where the text report prints a dash.
json routeJson(const RouteFigures& route) {
    return {{"route", route.number},
            {"depot", route.depot},
            {"nodes", route.nodeCount},
            {"legs_completed", route.legsCompleted},
            {"length", cents(route.length)},
            {"travel_time", cents(route.travelTime)},
            {"service_time", cents(route.serviceTime)},
            {"load", route.load},
            {"serves", route.servedNodes}};
}

// Route and position keep their 0 for "the whole solution" and "the whole route", so readers have
// to treat 0 as no number. The infeasible flag tells notes from faults without a list of kinds.
json findingJson(const Finding& finding) {
    return {{"kind", kindName(finding.kind)},
            {"route", finding.route},
            {"position", finding.position},
            {"infeasible", makesInfeasible(finding.kind)},
            {"text", finding.text}};
}

} // namespace

std::string formatEvaluationJson(const problem::Problem& problem, const Evaluation& evaluation) {
    // Created as arrays because a default json value is null: a report without findings then shows
    // [] and not null.
    json routes = json::array(), depots = json::array(), shared = json::array(),
         findings = json::array();
    for (const RouteFigures& route : evaluation.routes)
        routes.push_back(routeJson(route));
    for (const DepotFigures& depot : evaluation.openDepots)
        depots.push_back({{"depot", depot.number},
                          {"load", depot.load},
                          {"capacity", depot.capacity},
                          {"routes", depot.routes}});
    for (const SharedTaskNode& node : evaluation.sharedTaskNodes)
        shared.push_back({{"node", node.node},
                          {"visited_by", node.visitingRoutes},
                          {"served_by", node.servingRoute}});
    for (const Finding& finding : evaluation.findings)
        findings.push_back(findingJson(finding));
    const problem::CostBreakdown& cost = evaluation.cost;
    // Nested braces whose elements are pairs starting with a string become JSON objects. The
    // library's default object type sorts its keys, so the order written here is not the order in
    // the output.
    const json report = {{"feasible", evaluation.feasible()},
                         {"vehicle_capacity", problem.vehicle.capacity},
                         {"routes", routes},
                         {"open_depots", depots},
                         {"shared_task_nodes", shared},
                         {"header_hints_set_aside", evaluation.headerHintsSetAside},
                         {"totals",
                          {{"routes", evaluation.routes.size()},
                           {"length", cents(evaluation.length)},
                           {"travel_time", cents(evaluation.travelTime)},
                           {"service_time", cents(evaluation.serviceTime)},
                           {"load", evaluation.load}}},
                         {"cost",
                          {{"total", cents(cost.total())},
                           {"depots", cents(cost.openingCost)},
                           {"routes", cents(cost.vehicleCost)},
                           {"length", cents(cost.length)}}},
                         {"findings", findings}};
    // Indents by two blanks. With its default settings dump throws on a string that is not valid
    // UTF-8, so finding texts have to be valid.
    return report.dump(2) + "\n";
}

} // namespace lrp::evaluate
