#pragma once
// A solution as routes over the street nodes, the form both the checker and a
// solver work with. Files hold it as the route text that "Read Sol." reads, or
// as JSON that also says what each route serves.
#include <optional>
#include <string>
#include <vector>

namespace lrp::problem {

struct Side {
    int from = 0;
    int to = 0;
    bool operator==(const Side&) const = default;
};

// What one route serves: task nodes it visits and required sides it drives.
struct ServedTasks {
    std::vector<int> nodes;
    std::vector<Side> sides;
};

struct Route {
    // Depot number (1-based); 0 leaves it to the route's first node: the
    // lowest-numbered depot standing there.
    int depot = 0;
    std::vector<int> nodes; // in driving order, first and last on the depot's node
    // Absent (text solutions): the checker decides which visiting route serves
    // each task node.
    std::optional<ServedTasks> served;
    // Depot and served come from a route text header: the checker keeps them
    // when they fit, and makes its own choice otherwise.
    bool hinted = false;
};

struct Solution {
    std::vector<Route> routes;
};

// The route text "Read Sol." reads: the route count, then per route a header
// line, the node count and the nodes on one line; CR LF line ends. The header
// reads "Route 3 depot 6 serves 12 15 17": the depot when named, the task
// nodes when listed (sides are not written), which the checker takes as hints.
std::string formatSolutionText(const Solution& solution);

} // namespace lrp::problem
