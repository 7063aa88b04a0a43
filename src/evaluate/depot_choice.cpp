/*
 * Assigns depots to routes that name none when several depots share their node. The loads of
 * routes with a named depot are counted first, then the free routes are placed one by one,
 * heaviest first, each adding to the load the next one sees.
 */
#include "evaluate/depot_choice.hpp"

#include <algorithm>
#include <map>

namespace lrp::evaluate {
namespace {

std::vector<const problem::Depot*> depotsOn(const problem::Problem& problem, int node) {
    std::vector<const problem::Depot*> depots;
    for (const problem::Depot& depot : problem.depots)
        if (depot.node == node) depots.push_back(&depot);
    return depots;
}

// Route indices free to change depot: no depot named, several on the node.
std::vector<int> freeRoutes(const problem::Problem& problem, const problem::Solution& solution,
                            const std::vector<RouteFigures>& routes) {
    std::vector<int> free;
    for (int r = 0; r < static_cast<int>(routes.size()); ++r) {
        if (solution.routes[r].depot != 0 || routes[r].depot == 0) continue;
        if (depotsOn(problem, problem.depotNumbered(routes[r].depot)->node).size() > 1)
            free.push_back(r);
    }
    // Heavy routes are hardest to fit, so they choose first; equal loads keep their route order.
    std::stable_sort(free.begin(), free.end(),
                     [&](int a, int b) { return routes[a].load > routes[b].load; });
    return free;
}

} // namespace

void chooseSharedDepots(const problem::Problem& problem, const problem::Solution& solution,
                        std::vector<RouteFigures>& routes) {
    const std::vector<int> free = freeRoutes(problem, solution, routes);
    std::map<int, long> load; // [depot number], named routes first
    // Unnamed routes on a single-depot node are not counted, which changes nothing: no free route
    // can choose that depot.
    for (int r = 0; r < static_cast<int>(routes.size()); ++r)
        if (solution.routes[r].depot != 0 && routes[r].depot != 0)
            load[routes[r].depot] += routes[r].load;
    for (int r : free) {
        const auto depots = depotsOn(problem, problem.depotNumbered(routes[r].depot)->node);
        const problem::Depot* chosen = nullptr;
        for (const problem::Depot* depot : depots)
            if (load[depot->number] + routes[r].load <= depot->capacity) {
                chosen = depot;
                break;
            }
        // Nothing fits, so the depot with most room left is taken. With capacities 100 and 80 and
        // loads 70, 60 and 40, the last route finds 30 and 20 left and joins the first depot.
        if (!chosen)
            for (const problem::Depot* depot : depots)
                if (!chosen ||
                    depot->capacity - load[depot->number] > chosen->capacity - load[chosen->number])
                    chosen = depot;
        routes[r].depot = chosen->number;
        load[chosen->number] += routes[r].load;
    }
}

} // namespace lrp::evaluate
