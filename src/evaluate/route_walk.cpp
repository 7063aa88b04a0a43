/*
 * Follows one route from node to node and gathers its depot, driven arcs, length and travel time,
 * with findings for what does not fit. Nodes are checked first, then the depot, then the legs, and
 * a fault in one does not stop the others. Served nodes, service time and load are left at their
 * defaults for later steps to fill in.
 */
#include "evaluate/route_walk.hpp"

namespace lrp::evaluate {
namespace {

using problem::Problem;

std::string at(int route, int position) {
    return "route " + std::to_string(route) + ", position " + std::to_string(position) + ": ";
}

// The depot the route belongs to, 0 if none; reports why not.
int resolveDepot(const Problem& problem, const problem::Route& route, int number,
                 std::vector<Finding>& findings) {
    const std::string where = "route " + std::to_string(number) + ": ";
    if (route.nodes.empty()) {
        findings.push_back({FindingKind::EmptyRoute, number, 0, where + "no node"});
        return 0;
    }
    const int first = route.nodes.front();
    const int last = route.nodes.back();
    const int lastPosition = static_cast<int>(route.nodes.size());
    const problem::Depot* depot = nullptr;
    // A depot named by the solution wins over the one on the first node. An unknown number ends
    // the search with 0, without falling back to the first node.
    if (route.depot != 0) {
        depot = problem.depotNumbered(route.depot);
        if (!depot) {
            findings.push_back({FindingKind::NoSuchDepot, number, 0,
                                where + "depot " + std::to_string(route.depot) +
                                    " is not a depot of the instance (1.." +
                                    std::to_string(problem.depots.size()) + ")"});
            return 0;
        }
    } else if (problem.isNode(first)) {
        depot = problem.depotAt(first);
    }
    // A named depot elsewhere than the first node is reported but kept, so it still goes into the
    // figures. Without any depot only the start is reported, as there is no node to compare the
    // end with.
    if (!depot || depot->node != first) {
        findings.push_back({FindingKind::NotStartingAtDepot, number, 1,
                            at(number, 1) + "starts at node " + std::to_string(first) +
                                (depot ? ", not at depot " + std::to_string(depot->number) +
                                             "'s node " + std::to_string(depot->node)
                                       : ", which is no depot's node")});
    }
    if (depot && depot->node != last) {
        findings.push_back({FindingKind::NotEndingAtDepot, number, lastPosition,
                            at(number, lastPosition) + "ends at node " + std::to_string(last) +
                                ", not at depot " + std::to_string(depot->number) + "'s node " +
                                std::to_string(depot->node)});
    }
    return depot ? depot->number : 0;
}

// The only place that adds to the arcs, length and travel time, which keeps the three in step for
// direct and completed legs alike.
void driveArc(const Problem& problem, int arc, RouteFigures& figures) {
    figures.drivenArcs.push_back(arc);
    figures.length += problem.arcs[arc].length;
    figures.travelTime += problem.arcs[arc].time;
}

// Drives the direct arc if there is one, otherwise the shortest path. A leg with neither adds
// nothing to the figures, so the length of such a route covers only its other legs.
void driveLeg(const Problem& problem, problem::ShortestPaths& paths, int a, int b, int number,
              int position, RouteFigures& figures, std::vector<Finding>& findings) {
    if (a == b) return; // standing still drives nothing
    if (const auto arc = problem.arcBetween(a, b)) {
        driveArc(problem, *arc, figures);
        return;
    }
    const std::string leg = "leg " + std::to_string(a) + " -> " + std::to_string(b);
    const auto path = paths.path(a, b);
    if (!path) {
        findings.push_back({FindingKind::LegUnreachable, number, position,
                            at(number, position) + leg + ": no path leads there"});
        return;
    }
    // Kept so that the finding can give the length of this leg alone: 120.00 before and 150.50
    // after are reported as 30.50.
    const problem::Cents before = figures.length;
    std::string via;
    for (int arc : *path) {
        driveArc(problem, arc, figures);
        // The leg's end is left out of the list: arcs 3 -> 8 and 8 -> 5 give "completed via 8".
        // The path has at least two arcs here, since a single one would have been found as a
        // direct arc.
        if (problem.arcs[arc].to == b) continue;
        via += ' ';
        via += std::to_string(problem.arcs[arc].to);
    }
    ++figures.legsCompleted;
    findings.push_back({FindingKind::LegCompleted, number, position,
                        at(number, position) + leg + " is no arc: completed via" + via + " (" +
                            problem::formatCents(figures.length - before) + ")"});
}

} // namespace

// Number is the 1-based route number used in the findings. The walk itself changes only the
// findings and its own figures, which it returns by value.
RouteFigures walkRoute(const Problem& problem, problem::ShortestPaths& paths,
                       const problem::Route& route, int number, std::vector<Finding>& findings) {
    RouteFigures figures;
    figures.number = number;
    figures.nodeCount = static_cast<int>(route.nodes.size());
    // Done ahead of the legs because those skip nodes outside the instance without a word.
    for (int j = 0; j < figures.nodeCount; ++j) {
        const int node = route.nodes[j];
        if (!problem.isNode(node))
            findings.push_back({FindingKind::NodeOutsideInstance, number, j + 1,
                                at(number, j + 1) + "node " + std::to_string(node) +
                                    " is outside the instance (1.." +
                                    std::to_string(problem.nodeCount) + ")"});
    }
    figures.depot = resolveDepot(problem, route, number, findings);
    for (int j = 0; j + 1 < figures.nodeCount; ++j) {
        const int a = route.nodes[j];
        const int b = route.nodes[j + 1];
        // Both ends must be valid before arcs or paths are looked up. In the list 4, 99, 5 with 99
        // unknown, neither leg is driven, and 4 and 5 are not joined instead. The position passed
        // on is that of the leg's first node.
        if (problem.isNode(a) && problem.isNode(b))
            driveLeg(problem, paths, a, b, number, j + 1, figures, findings);
    }
    return figures;
}

} // namespace lrp::evaluate
