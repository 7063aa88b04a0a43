/*
 * Goes through each route's node list once and writes a line for a node number outside the
 * problem, or for a step between two valid, different nodes that no arc joins.
 */
#include "evaluate/drawing_warnings.hpp"

namespace lrp::evaluate {

std::vector<std::string> drawingWarnings(const problem::Problem& problem,
                                         const problem::Solution& solution) {
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < solution.routes.size(); ++r) {
        const std::vector<int>& nodes = solution.routes[r].nodes;
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            const std::string at =
                "route " + std::to_string(r + 1) + ", position " + std::to_string(j + 1) + ": ";
            // A leg is tested only when both its ends are valid. With 10 nodes in the problem, the
            // list 4, 99, 5 gives one line, for 99 at position 2, and none for its two legs.
            if (!problem.isNode(nodes[j])) {
                lines.push_back(at + "node " + std::to_string(nodes[j]) +
                                " is outside the instance (1.." +
                                std::to_string(problem.nodeCount) + ")");
            } else if (j + 1 < nodes.size() && problem.isNode(nodes[j + 1]) &&
                       nodes[j] != nodes[j + 1] && !problem.arcBetween(nodes[j], nodes[j + 1])) {
                lines.push_back(at + "leg " + std::to_string(nodes[j]) + " -> " +
                                std::to_string(nodes[j + 1]) + " is no arc (drawn straight)");
            }
        }
    }
    return lines;
}

} // namespace lrp::evaluate
