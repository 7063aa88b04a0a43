/*
 * Decides which route serves each task node and adds the resulting loads and service times to the
 * route figures. Explicit claims come first, then nodes with a single visiting route; both are
 * fixed loads. Task nodes visited by several routes are placed last, on top of those loads, by a
 * greedy pass and, if that overloads something, a bounded search. The figures must match the
 * solution's routes index by index and have their depots set beforehand, because the room left
 * depends on the depot's pool. Route indices count from 0 inside, route numbers in findings and
 * notes from 1.
 */
#include "evaluate/task_assignment.hpp"

#include <algorithm>
#include <map>

namespace lrp::evaluate {
namespace {

using problem::Problem;

// Depots standing on one node share their room while task nodes are placed:
// which of them each route belongs to is chosen afterwards (depot_choice).
// A pool is keyed by its node.
long poolCapacity(const Problem& problem, int node) {
    // Two depots of capacity 100 and 50 on the same node make one pool of 150.
    long capacity = 0;
    for (const problem::Depot& depot : problem.depots)
        if (depot.node == node) capacity += depot.capacity;
    return capacity;
}

// Loads of routes and depot pools while nodes are being placed.
struct Loads {
    // The problem and the routes are held by reference, the loads by value, so a copy can be
    // filled on trial without touching the original.
    const Problem& problem;
    const std::vector<RouteFigures>& routes;
    std::vector<long> route;        // [route index]
    std::map<int, long> pool;       // [depot node]
    std::map<int, long> capacities; // [depot node]

    // Node 0 stands for no pool. Any other depot number must exist in the problem, as the result
    // is dereferenced at once.
    int poolOf(int r) const {
        const int d = routes[r].depot;
        return d == 0 ? 0 : problem.depotNumbered(d)->node;
    }
    // Room left for route r: its own, and its depot pool's when it has one.
    long room(int r) const {
        // With vehicle capacity 100, route load 60 and a pool filled to 130 of 150, the room is
        // min(40, 20) = 20. It turns negative once a limit is exceeded. The pool must have been
        // entered in both maps, or at() throws.
        long left = problem.vehicle.capacity - route[r];
        if (const int node = poolOf(r)) left = std::min(left, capacities.at(node) - pool.at(node));
        return left;
    }
    // A negative quantity takes a placement back, as the search does when it backtracks.
    void add(int r, long quantity) {
        route[r] += quantity;
        if (const int node = poolOf(r)) pool[node] += quantity;
    }
    bool withinCapacity() const {
        for (long load : route)
            if (load > problem.vehicle.capacity) return false;
        for (const auto& [node, load] : pool)
            if (load > capacities.at(node)) return false;
        return true;
    }
};

// A task node that no route claims and at least two routes visit.
struct Choice {
    int node;
    std::vector<int> visitors; // route indices
};

std::string onRoute(int r) {
    return "route " + std::to_string(r + 1) + ": ";
}

// Task nodes claimed by routes that list what they serve; reports bad claims.
std::vector<std::vector<int>> claimsOf(const Problem& problem, const problem::Solution& solution,
                                       std::vector<Finding>& findings) {
    std::vector<std::vector<int>> claims(problem.nodeCount + 1);
    for (int r = 0; r < static_cast<int>(solution.routes.size()); ++r) {
        const problem::Route& route = solution.routes[r];
        if (!route.served) continue;
        for (int node : route.served->nodes) {
            const std::string subject = "node " + std::to_string(node);
            // isNode has to come first, since it guards the index into quantity.
            if (!problem.isNode(node) || problem.quantity[node] == 0) {
                findings.push_back({FindingKind::NotATaskNode, r + 1, 0,
                                    onRoute(r) + "serves " + subject + ", which is no task node"});
            } else if (std::find(route.nodes.begin(), route.nodes.end(), node) ==
                       route.nodes.end()) {
                findings.push_back({FindingKind::ServesUnvisitedNode, r + 1, 0,
                                    onRoute(r) + "serves " + subject + " but does not visit it"});
            } else {
                // A node listed twice by the same route is entered twice and so counts as served
                // again.
                claims[node].push_back(r);
            }
        }
    }
    return claims;
}

// Per node, the distinct routes that list it and leave serving to the
// checker, ascending.
std::vector<std::vector<int>> visitorsByNode(const Problem& problem,
                                             const problem::Solution& solution) {
    std::vector<std::vector<int>> visitors(problem.nodeCount + 1);
    for (int r = 0; r < static_cast<int>(solution.routes.size()); ++r) {
        const problem::Route& route = solution.routes[r];
        // A route with its own list, even an empty one, is never offered further tasks; a node
        // that only such routes pass, unclaimed, ends up unserved.
        if (route.served) continue;
        // Routes are handled in ascending order, so comparing with the last entry is enough to
        // drop repeats: a route visiting 5, 3, 5 is entered once for node 5.
        for (int node : route.nodes)
            if (problem.isNode(node) && (visitors[node].empty() || visitors[node].back() != r))
                visitors[node].push_back(r);
    }
    return visitors;
}

// Depth first over the choices, within capacity; bounded by `steps`.
bool searchFitting(const Problem& problem, const std::vector<Choice>& choices, std::size_t next,
                   Loads& loads, std::vector<int>& chosen, long& steps) {
    if (next == choices.size()) return true;
    const long quantity = problem.quantity[choices[next].node];
    for (int r : choices[next].visitors) {
        // The budget is shared by all levels of the recursion. Once it is below zero, each level
        // fails at its next try, and the placements are undone on the way back.
        if (--steps < 0) return false;
        if (loads.room(r) < quantity) continue;
        loads.add(r, quantity);
        chosen[next] = r;
        if (searchFitting(problem, choices, next + 1, loads, chosen, steps)) return true;
        loads.add(r, -quantity);
    }
    return false;
}

// Greedy first (most room), then the bounded exact search if that overloads.
std::vector<int> chooseRoutes(const Problem& problem, const std::vector<Choice>& choices,
                              const Loads& fixed) {
    Loads greedy = fixed;
    std::vector<int> chosen(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        int best = choices[i].visitors.front();
        // The strict comparison leaves ties to the lowest route index: with rooms 30, 50 and 50
        // the second visitor wins.
        for (int r : choices[i].visitors)
            if (greedy.room(r) > greedy.room(best)) best = r;
        greedy.add(best, problem.quantity[choices[i].node]);
        chosen[i] = best;
    }
    // If the fixed loads alone exceed a capacity, placing more tasks cannot help, so the search is
    // skipped.
    if (greedy.withinCapacity() || !fixed.withinCapacity()) return chosen;
    Loads trial = fixed;
    std::vector<int> fitting(choices.size());
    long steps = kAssignmentSearchSteps;
    if (searchFitting(problem, choices, 0, trial, fitting, steps)) return fitting;
    // Reached when nothing fits or the steps run out; the greedy choice then stands with its
    // overload.
    return chosen;
}

} // namespace

void assignTasks(const Problem& problem, const problem::Solution& solution,
                 std::vector<RouteFigures>& routes, std::vector<SharedTaskNode>& shared,
                 std::vector<Finding>& findings) {
    const std::vector<std::vector<int>> claims = claimsOf(problem, solution, findings);
    std::vector<std::vector<int>> visiting = visitorsByNode(problem, solution);
    Loads loads{problem, routes, std::vector<long>(routes.size(), 0), {}, {}};
    // Pools are entered before any load is added, because room() and withinCapacity() look their
    // capacities up.
    for (std::size_t r = 0; r < routes.size(); ++r)
        if (const int node = loads.poolOf(static_cast<int>(r))) {
            loads.pool[node] = 0;
            loads.capacities[node] = poolCapacity(problem, node);
        }
    std::vector<std::vector<int>> servedBy(problem.nodeCount + 1);
    std::vector<Choice> choices;
    for (const problem::TaskNode& task : problem.taskNodes) {
        const std::vector<int>& claimers = claims[task.node];
        const std::string subject = "task node " + std::to_string(task.node);
        // One finding covers all repeats, placed on the second claimer: claims by routes 1, 3 and
        // 4 give a finding on route 3 saying 3 times in all. Each claimer still bears the full
        // load.
        if (claimers.size() > 1)
            findings.push_back({FindingKind::TaskServedTwice, claimers[1] + 1, 0,
                                onRoute(claimers[1]) + subject + " is served again (" +
                                    std::to_string(claimers.size()) + " times in all)"});
        if (!claimers.empty()) {
            for (int r : claimers)
                servedBy[task.node].push_back(r), loads.add(r, task.quantity);
            continue;
        }
        std::vector<int>& visitors = visiting[task.node];
        if (visitors.empty())
            findings.push_back(
                {FindingKind::TaskUnserved, 0, 0, subject + " is served by no route"});
        else if (visitors.size() == 1)
            servedBy[task.node].push_back(visitors[0]), loads.add(visitors[0], task.quantity);
        else
            choices.push_back({task.node, std::move(visitors)});
    }
    // Large quantities go first, while there is most room; equal ones keep the order of the task
    // nodes, so the result is repeatable.
    std::stable_sort(choices.begin(), choices.end(), [&](const Choice& a, const Choice& b) {
        return problem.quantity[a.node] > problem.quantity[b.node];
    });
    const std::vector<int> chosen = chooseRoutes(problem, choices, loads);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        servedBy[choices[i].node].push_back(chosen[i]);
        SharedTaskNode note{choices[i].node, {}, chosen[i] + 1};
        for (int r : choices[i].visitors)
            note.visitingRoutes.push_back(r + 1);
        shared.push_back(note);
    }
    // Restores node order, which sorting by quantity had changed.
    std::sort(shared.begin(), shared.end(),
              [](const SharedTaskNode& a, const SharedTaskNode& b) { return a.node < b.node; });
    // Going through the nodes in ascending order lists each route's served nodes ascending too,
    // however they were assigned.
    for (int node = 1; node <= problem.nodeCount; ++node)
        for (int r : servedBy[node]) {
            routes[r].servedNodes.push_back(node);
            routes[r].load += problem.quantity[node];
            routes[r].serviceTime += problem.serviceTime[node];
        }
}

} // namespace lrp::evaluate
