/*
 * Writes the evaluation as plain text in a fixed order: route table, totals, a note on headers set
 * aside, shared task nodes, findings and, as the last line, the verdict. The helpers each return a
 * finished piece of text, which formatEvaluationText joins. The findings appear in the order the
 * evaluation holds them.
 */
#include "evaluate/report.hpp"

#include <cstdio>

namespace lrp::evaluate {
namespace {

// Right-aligns text: "7" at width 5 gets four blanks in front. Longer text is returned whole,
// which shifts the rest of its row but loses no digits. The length test must come first, as the
// unsigned subtraction would otherwise wrap to a huge count.
std::string padded(const std::string& text, int width) {
    return text.size() >= static_cast<std::size_t>(width)
               ? text
               : std::string(width - text.size(), ' ') + text;
}

std::string routeTable(const problem::Problem& problem, const Evaluation& evaluation) {
    // The heading is spaced by hand to match the widths below: 5, 5, 5, 14, 9, 9 and 13, with two
    // blanks between columns. A change to one needs the same change to the other.
    std::string out = "route  depot  nodes  legs completed     length       time  load/capacity\n";
    for (const RouteFigures& route : evaluation.routes) {
        out += padded(std::to_string(route.number), 5) + "  ";
        out += padded(route.depot ? std::to_string(route.depot) : "-", 5) + "  ";
        out += padded(std::to_string(route.nodeCount), 5) + "  ";
        out += padded(std::to_string(route.legsCompleted), 14) + "  ";
        out += padded(problem::formatCents(route.length), 9) + "  ";
        // The time column is travel and service time together; the totals list them apart.
        out += padded(problem::formatCents(route.travelTime + route.serviceTime), 9) + "  ";
        out += padded(std::to_string(route.load) + "/" + std::to_string(problem.vehicle.capacity),
                      13) +
               "\n";
    }
    return out;
}

std::string totals(const Evaluation& evaluation) {
    const problem::CostBreakdown& cost = evaluation.cost;
    std::string out = "routes " + std::to_string(evaluation.routes.size()) + ", open depots";
    for (const DepotFigures& depot : evaluation.openDepots) {
        // Each depot brings its own leading blank, which gives "open depots 2 (load 40/50) 5 (load
        // 10/50)".
        out += ' ';
        out += std::to_string(depot.number) + " (load " + std::to_string(depot.load) + "/" +
               std::to_string(depot.capacity) + ")";
    }
    if (evaluation.openDepots.empty()) out += " none";
    out += "\nlength " + problem::formatCents(evaluation.length) + ", travel time " +
           problem::formatCents(evaluation.travelTime) + ", service time " +
           problem::formatCents(evaluation.serviceTime) + ", load " +
           std::to_string(evaluation.load) + "\n";
    out += "cost " + problem::formatCents(cost.total()) + " = depots " +
           problem::formatCents(cost.openingCost) + " + routes " +
           problem::formatCents(cost.vehicleCost) + " + length " +
           problem::formatCents(cost.length) + "\n";
    return out;
}

std::string routeList(const std::vector<int>& routes) {
    std::string out;
    // The separator goes before each number but the first, so an empty list gives an empty string.
    for (std::size_t i = 0; i < routes.size(); ++i)
        out += (i ? ", " : "") + std::to_string(routes[i]);
    return out;
}

} // namespace

std::string formatEvaluationText(const problem::Problem& problem, const Evaluation& evaluation) {
    std::string out = routeTable(problem, evaluation) + totals(evaluation);
    if (evaluation.headerHintsSetAside)
        out += "the depots and task nodes named in the route headers do not fit: the checker's "
               "own choice is used\n";
    for (const SharedTaskNode& shared : evaluation.sharedTaskNodes)
        out += "task node " + std::to_string(shared.node) + " (visited by routes " +
               routeList(shared.visitingRoutes) + ") served by route " +
               std::to_string(shared.servingRoute) + "\n";
    // Adds up the findings' lengths, with one more each for the line end, so that a long list is
    // appended without growing the string again and again. The 16 extra bytes cover the verdict,
    // at most 11 characters.
    std::size_t size = out.size();
    for (const Finding& finding : evaluation.findings)
        size += finding.text.size() + 1;
    out.reserve(size + 16);
    for (const Finding& finding : evaluation.findings) {
        out += finding.text;
        out += '\n';
    }
    out += evaluation.feasible() ? "feasible\n" : "infeasible\n";
    return out;
}

} // namespace lrp::evaluate
