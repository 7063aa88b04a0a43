/*
 * Scans the stops between the first and last node of each route and records those that cannot
 * stand there when legs are direct. One map spans all routes and remembers where a customer was
 * first listed, so a repeat is caught within a route as well as across routes. Findings are
 * appended in route order.
 */
#include "evaluate/direct_stops.hpp"

#include <map>
#include <string>
#include <utility>

namespace lrp::evaluate {

void checkDirectStops(const problem::Problem& problem, const problem::Solution& solution,
                      std::vector<Finding>& findings) {
    if (!problem.directLegs) return;
    std::map<int, std::pair<int, int>> firstListed; // node -> route, position
    for (std::size_t r = 0; r < solution.routes.size(); ++r) {
        const std::vector<int>& nodes = solution.routes[r].nodes;
        const int route = static_cast<int>(r + 1);
        // The test j + 1 < size also copes with a list of no node, where size - 1 would wrap
        // around. For nodes 7 2 3 7 it visits j = 1 and 2, reported as positions 2 and 3.
        for (std::size_t j = 1; j + 1 < nodes.size(); ++j) {
            const int node = nodes[j];
            const int position = static_cast<int>(j + 1);
            if (!problem.isNode(node)) continue; // the walk reports it
            const std::string at =
                "route " + std::to_string(route) + ", position " + std::to_string(position) + ": ";
            // Node is used as an index here, so the isNode test has to come first.
            if (problem.quantity[static_cast<std::size_t>(node)] == 0) {
                findings.push_back({FindingKind::NotATaskNode, route, position,
                                    at + "node " + std::to_string(node) +
                                        " is no customer; between its depot visits a route "
                                        "lists customers only (legs are direct)"});
                continue;
            }
            // An existing entry is left as it is, so a third listing still points to the first
            // one.
            const auto [first, added] = firstListed.try_emplace(node, route, position);
            if (!added)
                findings.push_back({FindingKind::TaskServedTwice, route, position,
                                    at + "customer " + std::to_string(node) +
                                        " is listed again (first at route " +
                                        std::to_string(first->second.first) + ", position " +
                                        std::to_string(first->second.second) +
                                        "); each customer is visited once"});
        }
    }
}

} // namespace lrp::evaluate
