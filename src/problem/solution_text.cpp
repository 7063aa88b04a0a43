/*
 * Builds the route text in memory, numbering routes from 1 in their stored order.
 */
#include "problem/solution.hpp"

namespace lrp::problem {

std::string formatSolutionText(const Solution& solution) {
    std::string text = std::to_string(solution.routes.size()) + "\r\n";
    for (std::size_t r = 0; r < solution.routes.size(); ++r) {
        const Route& route = solution.routes[r];
        text += "Route " + std::to_string(r + 1);
        if (route.depot != 0) text += " depot " + std::to_string(route.depot);
        // A present but empty list still writes "serves" with no numbers, unlike an absent one.
        if (route.served) {
            text += " serves";
            for (int node : route.served->nodes) {
                text += ' ';
                text += std::to_string(node);
            }
        }
        text += "\r\n" + std::to_string(route.nodes.size()) + "\r\n";
        for (std::size_t j = 0; j < route.nodes.size(); ++j) {
            // Spaces go between nodes only: 4, 7, 4 gives "4 7 4" under a count of 3.
            if (j > 0) text += ' ';
            text += std::to_string(route.nodes[j]);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace lrp::problem
