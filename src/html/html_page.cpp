/*
 * Turns one problem, its map scene and an optional checked solution into a self-contained HTML
 * page, and a list of summaries into an index table. viewPage drives the first: small helpers each
 * return a JSON fragment, viewPage joins these into one object, and pageDocument embeds the dumped
 * text beside the style, body and script. The summary returned with the page is the input of
 * indexPage, but viewPage does not set its file field, so the caller has to fill that before the
 * index can link to the page.
 */
#include "html/html_page.hpp"

#include "figure/figure_layout.hpp"
#include "figure/figure_palettes.hpp"
#include "figure/route_looks.hpp"
#include "html/html_text.hpp"
#include "html/view_assets.hpp"
#include "problem/problem.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace lrp::html {
namespace {

using nlohmann::json;

std::string hexColour(Rgb c) {
    // Room for '#', three pairs of hex digits and the terminating null, which fits while each
    // channel is within 0..255; 255, 128, 0 gives #ff8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// SVG dash arrays for a stroke of about 2.5 pixels, the screen's lengths of
// the paper figure's four dashes.
const char* dashArray(figure::Dash dash) {
    // With no default case, a compiler can warn when a new Dash value is left out; such a value
    // falls through to the last return and is drawn like Solid.
    switch (dash) {
    case figure::Dash::Solid:
        return "";
    case figure::Dash::Dashed:
        return "9 4";
    case figure::Dash::Dotted:
        return "2 3";
    case figure::Dash::DashDot:
        return "9 3 2 3";
    }
    return "";
}

json nodesJson(const figure::FigureScene& scene) {
    json nodes = json::array();
    // Whole coordinates (a city's, most benchmark files') written as integers.
    const auto number = [](double value) {
        // The size bound comes first because casting a double beyond the range of long long is
        // undefined; below 1e15 a double also holds whole numbers exactly. NaN and infinity fail
        // the test and stay doubles. So 300.0 is written as 300, and 12.5 is left alone.
        const bool whole = std::abs(value) < 1e15 && value == std::floor(value);
        return whole ? json(static_cast<long long>(value)) : json(value);
    };
    // Each entry is a bare [x, y, quantity] triple without a node number, so only its place in the
    // array identifies the node; keep the scene's order.
    for (const figure::MapNode& node : scene.nodes)
        nodes.push_back({number(node.x), number(node.y), node.quantity});
    return nodes;
}

// Lengths and times as the instance file prints them (2 decimals), so the
// page says what the file says.
json sidesJson(const problem::Problem& problem) {
    json sides = json::array();
    // No arc may be skipped or reordered here, since declaredSides refers to sides by index.
    for (const problem::Arc& arc : problem.arcs)
        sides.push_back({arc.from, arc.to, problem::formatCents(arc.length),
                         problem::formatCents(arc.time), arc.required ? 1 : 0});
    return sides;
}

// A city's costs are whole; a benchmark file's may have cents.
json openingText(const problem::Depot& depot, const figure::FigureScene& scene) {
    // Opening costs are held in cents: 123400 becomes the number 1234 for a city, whereas the
    // other branch yields formatted text.
    if (scene.streets) return depot.opening / 100;
    return problem::formatCents(depot.opening);
}

json depotsJson(const problem::Problem& problem, const figure::FigureScene& scene,
                const evaluate::Evaluation* evaluation) {
    // Keyed by depot number, so the evaluation's list need not follow the order of problem.depots.
    // The pointers borrow from the evaluation, which must outlive this map.
    std::map<int, const evaluate::DepotFigures*> open;
    if (evaluation)
        for (const evaluate::DepotFigures& depot : evaluation->openDepots)
            open[depot.number] = &depot;
    json depots = json::array();
    for (const problem::Depot& depot : problem.depots) {
        json entry = {{"number", depot.number},
                      {"node", depot.node},
                      {"capacity", depot.capacity},
                      {"opening", openingText(depot, scene)},
                      {"label", figure::depotLabel(scene, depot.node, false)}};
        const auto found = open.find(depot.number);
        // Without an evaluation the map is empty and each depot counts as open with load and
        // routes 0; with one, only the depots it lists are open.
        entry["open"] = evaluation ? found != open.end() : true;
        entry["load"] = found != open.end() ? found->second->load : 0;
        entry["routes"] = found != open.end() ? found->second->routes : 0;
        depots.push_back(std::move(entry));
    }
    return depots;
}

// The side indices a route says it serves, when its file says (JSON).
json declaredSides(const problem::Problem& problem, const problem::Route& route) {
    // Null means the file does not say what the route serves, which differs from an empty array,
    // where it names no side that matches an arc.
    if (!route.served) return nullptr;
    json sides = json::array();
    for (const problem::Side& side : route.served->sides)
        if (const auto arc = problem.arcBetween(side.from, side.to)) sides.push_back(*arc);
    return sides;
}

json routesJson(const problem::Problem& problem, const figure::FigureScene& scene,
                const evaluate::CheckedSolution& checked) {
    const auto looks = figure::routeLooks(scene);
    json routes = json::array();
    // One index r walks scene.routes, evaluation.routes and solution.routes together, so the three
    // must list the same routes in the same order. Sorting or filtering one alone would attach
    // driven arcs or served sides to the wrong route.
    for (std::size_t r = 0; r < scene.routes.size(); ++r) {
        const figure::FigureRoute& route = scene.routes[r];
        const std::vector<std::string> cells = figure::routeCells(route);
        // Looks are fetched by route number, not by r; at() throws if there is no entry.
        const figure::RouteLook& look = looks.at(route.number);
        routes.push_back({{"number", route.number},
                          {"depot", route.depot},
                          {"depotText", cells[1]},
                          {"load", cells[2]},
                          {"length", cells[3]},
                          {"colour", hexColour(look.colour)},
                          {"dash", dashArray(look.dash)},
                          {"nodes", route.nodes},
                          {"serves", route.servedNodes},
                          {"driven", checked.evaluation.routes[r].drivenArcs},
                          {"servesSides", declaredSides(problem, checked.solution.routes[r])}});
    }
    return routes;
}

std::string pageDocument(const std::string& name, const std::string& title,
                         const std::string& data) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<meta name=\"generator\" content=\"lrpcity\">\n";
    page += "<title>" + escapeHtml(name) + "</title>\n<style>\n";
    page += viewStyle();
    page += "</style>\n</head>\n<body>\n<header><h1>" + escapeHtml(name) + "</h1>";
    if (!title.empty()) page += "<p class=\"subtitle\">" + escapeHtml(title) + "</p>";
    page += "</header>\n";
    page += viewBody();
    // The data goes in unescaped, so it must already have passed through scriptSafeJson: a name
    // containing a closing script tag would otherwise end the element early. It precedes the view
    // script so that the element exists when that script runs.
    page += "<script type=\"application/json\" id=\"lrp-data\">" + data + "</script>\n<script>\n";
    page += viewScript();
    page += "</script>\n</body>\n</html>\n";
    return page;
}

} // namespace

ViewPage viewPage(const ViewInput& input) {
    const problem::Problem& problem = input.problem;
    // A copy, so dropping the routes and sectors leaves the caller's map as it was. Routes already
    // in that map are not used; they come from the checked solution or stay empty.
    figure::FigureScene scene = input.map;
    scene.routes.clear();
    scene.sectors = nullptr;
    if (input.checked) scene.routes = figure::checkedRoutes(*input.checked);
    // Null exactly when there is no checked solution; the unguarded dereferences below all sit
    // inside the input.checked branch.
    const evaluate::Evaluation* evaluation = input.checked ? &input.checked->evaluation : nullptr;

    ViewSummary summary;
    summary.name = input.name;
    summary.nodes = problem.nodeCount;
    // Zero for a complete graph, in step with the empty "sides" array written below.
    summary.sides = scene.streets ? static_cast<int>(problem.arcs.size()) : 0;
    summary.taskNodes = static_cast<int>(problem.taskNodes.size());
    json data = {
        {"name", input.name},
        {"nodes", nodesJson(scene)},
        // A complete graph's legs are drawn only where routes drive them.
        {"sides", scene.streets ? sidesJson(problem) : json::array()},
        {"depots", depotsJson(problem, scene, evaluation)},
        {"vehicle",
         {{"capacity", problem.vehicle.capacity},
          {"range", problem.vehicle.range ? json(*problem.vehicle.range) : json(nullptr)}}},
        {"routes", json::array()},
        {"plan", nullptr}};
    // Written only for a complete graph; with streets the key is absent rather than false.
    if (!scene.streets) data["directLegs"] = true;
    if (input.checked) {
        // Replaces the empty array set above. Without a solution, "routes" stays empty and "plan"
        // stays null, so both keys are present either way.
        data["routes"] = routesJson(problem, scene, *input.checked);
        summary.hasPlan = true;
        summary.routes = static_cast<int>(scene.routes.size());
        summary.length = problem::formatCents(evaluation->length);
        summary.cost = problem::formatCents(evaluation->cost.total());
        summary.feasible = evaluation->feasible();
        json findings = json::array();
        for (const evaluate::Finding& finding : evaluation->findings)
            findings.push_back(finding.text);
        // Length, cost and feasibility are taken from the summary, so the page and the index show
        // the same values.
        data["plan"] = {{"length", summary.length},
                        {"cost", summary.cost},
                        {"depotCost", problem::formatCents(evaluation->cost.openingCost)},
                        {"routeCost", problem::formatCents(evaluation->cost.vehicleCost)},
                        {"feasible", summary.feasible},
                        {"findings", std::move(findings)}};
    }
    // Invalid UTF-8 in a name (a file name is bytes) is replaced, not refused.
    const std::string text = data.dump(-1, ' ', false, json::error_handler_t::replace);
    return {pageDocument(input.name, input.title, scriptSafeJson(text)), summary};
}

std::string indexPage(const std::vector<ViewSummary>& views, const std::string& title) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"generator\" content=\"lrpcity\">\n";
    page += "<title>" + escapeHtml(title) + "</title>\n<style>\n" + indexStyle() +
            "</style>\n</head>\n<body>\n<h1>" + escapeHtml(title) + "</h1>\n";
    page += "<table id=\"views\">\n<thead><tr><th>instance</th><th>nodes</th><th>sides</th>"
            "<th>task nodes</th><th>routes</th><th>length</th><th>cost</th><th>checker</th>"
            "</tr></thead>\n<tbody>\n";
    for (const ViewSummary& view : views) {
        // The link target is built first and escaped afterwards, because the result lands inside a
        // quoted attribute.
        page += "<tr><td><a href=\"" + escapeHtml(linkTarget(view.file)) + "\">" +
                escapeHtml(view.name) + "</a></td>";
        page += "<td>" + std::to_string(view.nodes) + "</td><td>" + std::to_string(view.sides) +
                "</td><td>" + std::to_string(view.taskNodes) + "</td>";
        // Both branches must fill the last four of the eight columns: four separate cells with a
        // plan, or one cell spanning four without.
        if (view.hasPlan)
            page += "<td>" + std::to_string(view.routes) + "</td><td>" + view.length + "</td><td>" +
                    view.cost + "</td><td>" + (view.feasible ? "feasible" : "infeasible") + "</td>";
        else
            page += "<td colspan=\"4\">no plan</td>";
        page += "</tr>\n";
    }
    page += "</tbody>\n</table>\n</body>\n</html>\n";
    return page;
}

} // namespace lrp::html
