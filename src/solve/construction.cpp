/*
 * Builds a first solution in three stages that pass on plain vectors: flags for the depots to
 * open, an order of all tasks, and routes cut from that order. The cutting is a shortest-path
 * computation over tour positions that does not track the sum of loads at a depot. Overloaded
 * depots are therefore relieved afterwards, and the tasks taken off go back in by cheapest
 * insertion. After a route's tasks are changed by hand, refresh must run before the set's loads
 * are read again.
 */
#include "solve/construction.hpp"

#include "solve/local_search.hpp"

#include <algorithm>
#include <numeric>

namespace lrp::solve {

// Returns one flag per depot. When all capacities together fall short of the need, every depot is
// flagged and the caller is not told.
std::vector<char> chooseOpenDepots(const RoutingProblem& problem, double room,
                                   RandomStream* random) {
    const std::size_t count = problem.depots.size();
    std::vector<double> score(count);
    for (std::size_t h = 0; h < count; ++h) {
        // A depot with zero capacity is divided by 1, which avoids an infinite score. An opening
        // cost of 50000 with capacity 100 scores 500 / 100 = 5.
        const problem::Depot& depot = problem.depots[h];
        // In whole units, as before costs were kept in cents: the same doubles.
        score[h] = static_cast<double>(depot.opening) / 100.0 / std::max(1, depot.capacity);
        if (random != nullptr) score[h] *= 0.5 + random->unit();
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps equal scores in depot order, so the same input gives the same choice.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return score[a] < score[b]; });
    std::vector<char> open(count, 0);
    const double needed = room * static_cast<double>(problem.totalQuantity());
    double held = 0;
    for (std::size_t h : order) {
        // With quantity 100 and room 1.2 the need is 120; capacities 70, 60 and 50 in score order
        // open the first two, which hold 130. Testing held > 0 as well opens a depot even when the
        // total quantity is zero.
        if (held >= needed && held > 0) break;
        open[h] = 1;
        held += problem.depots[h].capacity;
    }
    return open;
}

// Distance runs from the end of the last task to the start of the next, so the direction of a side
// counts. Each step scans all tasks, which makes the work quadratic in their number.
std::vector<int> giantTour(const RoutingProblem& problem, const ShortestPaths& paths, int startNode,
                           RandomStream* random) {
    const std::size_t count = problem.tasks.size();
    std::vector<char> done(count, 0);
    std::vector<int> tour;
    tour.reserve(count);
    int at = startNode;
    while (tour.size() < count) {
        // The nearest two; the second one now and then, for variety.
        int best = -1, second = -1;
        for (std::size_t t = 0; t < count; ++t) {
            if (done[t]) continue;
            const Cents d = paths.length(at, problem.tasks[t].from);
            if (best < 0 ||
                d < paths.length(at, problem.tasks[static_cast<std::size_t>(best)].from)) {
                // The former best moves down to second, so the pair stays the two nearest seen so
                // far. The strict comparison leaves ties to the lower task index.
                second = best;
                best = static_cast<int>(t);
            } else if (second < 0 ||
                       d < paths.length(at, problem.tasks[static_cast<std::size_t>(second)].from)) {
                second = static_cast<int>(t);
            }
        }
        // The draw happens only when there is a second candidate, so the last step takes nothing
        // from the random stream.
        const int chosen =
            (random != nullptr && second >= 0 && random->below(4) == 0) ? second : best;
        done[static_cast<std::size_t>(chosen)] = 1;
        tour.push_back(chosen);
        at = problem.tasks[static_cast<std::size_t>(chosen)].to;
    }
    return tour;
}

namespace {

// One entry of the split table. A cost of kUnreachable marks a prefix of the tour that no set of
// routes covers.
struct Cut {
    Cents cost = kUnreachable;
    int previous = -1; // the tour index where this route starts
    int depot = -1;
};

// Shortest-path split over the tour: cuts[j] holds the best way to cover the
// first j tasks.
std::vector<Cut> bestCuts(const RouteSet& set, const std::vector<int>& tour,
                          const std::vector<int>& depots) {
    const RoutingProblem& problem = set.problem();
    const int n = static_cast<int>(tour.size());
    std::vector<Cut> cuts(static_cast<std::size_t>(n) + 1);
    cuts[0].cost = 0;
    for (int i = 0; i < n; ++i) {
        // A prefix that cannot be covered cannot be extended, and its marker cost must not enter a
        // sum.
        if (cuts[static_cast<std::size_t>(i)].cost == kUnreachable) continue;
        const Task& first =
            problem.tasks[static_cast<std::size_t>(tour[static_cast<std::size_t>(i)])];
        // Length and hops from the start of the first task to the end of the current one, without
        // the depot legs. They grow by one task per step, so trying a depot costs only its two
        // legs.
        Cents inner = 0;
        int hops = 0, load = 0;
        for (int j = i; j < n; ++j) {
            const Task& task =
                problem.tasks[static_cast<std::size_t>(tour[static_cast<std::size_t>(j)])];
            if (j > i) {
                const Task& before =
                    problem.tasks[static_cast<std::size_t>(tour[static_cast<std::size_t>(j - 1)])];
                inner += set.leg(before.to, task.from);
                hops += set.legHops(before.to, task.from);
            }
            inner += task.length;
            hops += task.hops;
            load += task.quantity;
            // These limits do not depend on the depot, and adding tasks does not ease them, so no
            // longer route from i is tried. The extra 1 turns a count of arcs into a count of
            // nodes.
            if (load > problem.vehicle.capacity || hops + 1 > problem.maxRouteNodes) break;
            for (int depot : depots) {
                const int home = set.depotNode(depot);
                const Cents length = set.leg(home, first.from) + inner + set.leg(task.to, home);
                const int total = set.legHops(home, first.from) + hops + set.legHops(task.to, home);
                if (!set.routeFits(load, length, total)) continue;
                const Cents cost =
                    cuts[static_cast<std::size_t>(i)].cost + length + problem.routeCost();
                // If covering one task costs 30, a second route of length 20 with route cost 5
                // offers 55 for two tasks. A single route for both at 45 replaces it, with
                // previous = 0.
                Cut& cut = cuts[static_cast<std::size_t>(j) + 1];
                if (cost < cut.cost) cut = {cost, i, depot};
            }
        }
    }
    return cuts;
}

// Takes whole routes off overloaded depots; returns their tasks.
std::vector<int> unloadDepots(RouteSet& set) {
    std::vector<int> loose;
    // The depot's load is read afresh for each route, so a depot loses routes only until it fits.
    // Emptied routes stay in place, which keeps the indices valid until compact runs.
    for (std::size_t r = set.routes.size(); r-- > 0;) {
        Route& route = set.routes[r];
        if (route.empty() ||
            set.depotFits(route.depot, set.depotLoad[static_cast<std::size_t>(route.depot)]))
            continue;
        for (int t : route.tasks) {
            loose.push_back(t);
            set.routeOf[static_cast<std::size_t>(t)] = -1;
        }
        route.tasks.clear();
        set.refresh(static_cast<int>(r));
    }
    return loose;
}

} // namespace

// When the split itself fails, the set is left as it was; a later false leaves it with its routes
// already replaced.
bool splitTour(RouteSet& set, const std::vector<int>& tour, const std::vector<char>& open) {
    std::vector<int> depots;
    for (std::size_t h = 0; h < open.size(); ++h)
        if (open[h]) depots.push_back(static_cast<int>(h));
    const std::vector<Cut> cuts = bestCuts(set, tour, depots);
    if (cuts.back().cost == kUnreachable) return false;
    set.routes.clear();
    // Follows the cuts back from the end: with 5 tasks, previous = 3 and then 0 gives positions 3
    // to 4, then 0 to 2. The reversal below restores tour order. An empty tour yields no routes.
    for (int j = static_cast<int>(tour.size()); j > 0;
         j = cuts[static_cast<std::size_t>(j)].previous) {
        const Cut& cut = cuts[static_cast<std::size_t>(j)];
        Route route;
        route.depot = cut.depot;
        route.tasks.assign(tour.begin() + cut.previous, tour.begin() + j);
        set.routes.push_back(std::move(route));
    }
    std::reverse(set.routes.begin(), set.routes.end());
    for (std::size_t r = 0; r < set.routes.size(); ++r)
        set.refresh(static_cast<int>(r));
    std::vector<int> loose = unloadDepots(set);
    // Too many routes for the solution file: put the shortest ones' tasks back.
    while (set.usedRoutes() > set.problem().maxRoutes) {
        // Shortest means fewest tasks, not least length. Index 0 may be an emptied route, so the
        // test below lets any route with tasks replace it.
        std::size_t shortest = 0;
        for (std::size_t r = 0; r < set.routes.size(); ++r)
            if (!set.routes[r].empty() && (set.routes[shortest].empty() ||
                                           set.routes[r].size() < set.routes[shortest].size()))
                shortest = r;
        for (int t : set.routes[shortest].tasks) {
            loose.push_back(t);
            set.routeOf[static_cast<std::size_t>(t)] = -1;
        }
        set.routes[shortest].tasks.clear();
        set.refresh(static_cast<int>(shortest));
    }
    // Large quantities go first, while there is still room for them; small ones fit into what
    // remains.
    std::stable_sort(loose.begin(), loose.end(), [&](int a, int b) {
        return set.problem().tasks[static_cast<std::size_t>(a)].quantity >
               set.problem().tasks[static_cast<std::size_t>(b)].quantity;
    });
    // No depot is forbidden to the insertion, not even one missing from `open`.
    const std::vector<char> none(set.problem().depots.size(), 0);
    if (!insertCheapest(set, loose, none)) return false;
    set.compact();
    return set.feasible();
}

} // namespace lrp::solve
