/*
 * Turns planned routes, each a depot and an order of tasks, into node-by-node drives with their
 * lengths, times and loads. First it drops side tasks whose detour is not needed because the arcs
 * are driven anyway. For this it keeps one count per arc of the passes by all routes together,
 * which must be complete before the first drop is tried. Each side is then credited to the first
 * route that drives it, which need not be the one it was planned in.
 */
#include "solve/driven_routes.hpp"

#include <set>

namespace lrp::solve {
namespace {

// Arc numbers (indices into RoutingProblem::arcs) by end nodes, and which
// arcs are sides to serve.
class ArcTable {
public:
    // A square table gives the arc between two nodes in one lookup, at the price of memory
    // quadratic in the node count. The extra row and column admit node numbers up to nodeCount:
    // with 4 nodes the stride is 5 and arc 2 to 3 sits in slot 13. Every side task needs an arc
    // between its ends, since the result is used as an index.
    explicit ArcTable(const RoutingProblem& problem)
        : stride_(static_cast<std::size_t>(problem.nodeCount) + 1), arcOf_(stride_ * stride_, -1),
          sideTask_(problem.arcs.size(), -1) {
        for (std::size_t a = 0; a < problem.arcs.size(); ++a)
            arcOf_[slot(problem.arcs[a].from, problem.arcs[a].to)] = static_cast<int>(a);
        for (std::size_t t = 0; t < problem.tasks.size(); ++t)
            if (problem.tasks[t].isSide())
                sideTask_[static_cast<std::size_t>(
                    arc(problem.tasks[t].from, problem.tasks[t].to))] = static_cast<int>(t);
    }
    int arc(int from, int to) const { return arcOf_[slot(from, to)]; }
    int sideTask(int arc) const { return sideTask_[static_cast<std::size_t>(arc)]; }
    std::size_t arcCount() const { return sideTask_.size(); }

private:
    std::size_t slot(int from, int to) const {
        return static_cast<std::size_t>(from) * stride_ + static_cast<std::size_t>(to);
    }
    // Must stay declared before arcOf_, whose initialiser uses it; members are initialised in
    // order of declaration.
    std::size_t stride_;
    std::vector<int> arcOf_;
    std::vector<int> sideTask_;
};

// Filled by position in driveRoutes, so the order of the fields matters.
struct Context {
    const RoutingProblem& problem;
    const ShortestPaths& paths;
    ArcTable arcs;
    std::vector<int> driven; // times each arc is driven by all routes together

    const Task& task(int t) const { return problem.tasks[static_cast<std::size_t>(t)]; }
    int depotNode(const PlannedRoute& route) const {
        return problem.depots[static_cast<std::size_t>(route.depot)].node;
    }
    // Consecutive nodes must be joined by an arc. A step of -1 with the same nodes exactly undoes
    // a step of +1; a single node changes nothing.
    void count(const std::vector<int>& nodes, int step) {
        for (std::size_t k = 1; k < nodes.size(); ++k)
            driven[static_cast<std::size_t>(arcs.arc(nodes[k - 1], nodes[k]))] += step;
    }
};

// The list starts and ends at the depot. A side adds its far end because the street itself is
// driven, while a node task is reached by the path alone.
std::vector<int> nodesOf(const Context& context, const PlannedRoute& route) {
    const int home = context.depotNode(route);
    std::vector<int> nodes{home};
    int at = home;
    for (int t : route.tasks) {
        const Task& task = context.task(t);
        context.paths.appendPath(at, task.from, nodes);
        if (task.isSide()) nodes.push_back(task.to);
        at = task.to;
    }
    context.paths.appendPath(at, home, nodes);
    return nodes;
}

// The nodes from `a` through the task to `b`, or straight from `a` to `b`.
std::vector<int> stretchNodes(const Context& context, int a, const Task* task, int b) {
    // Adds the far end without asking whether the task is a side, so only sides may be passed in.
    std::vector<int> nodes{a};
    int at = a;
    if (task != nullptr) {
        context.paths.appendPath(a, task->from, nodes);
        nodes.push_back(task->to);
        at = task->to;
    }
    context.paths.appendPath(at, b, nodes);
    return nodes;
}

// Drops the side at `position` when the saving is real and every side its
// detour drove is still driven by someone.
bool dropSide(Context& context, PlannedRoute& route, std::size_t position, int& hops) {
    const Task& side = context.task(route.tasks[position]);
    const int home = context.depotNode(route);
    // At either end of the route the depot stands in for the missing neighbour.
    const int a = position == 0 ? home : context.task(route.tasks[position - 1]).to;
    const int b =
        position + 1 == route.tasks.size() ? home : context.task(route.tasks[position + 1]).from;
    const ShortestPaths& paths = context.paths;
    const Cents gain =
        paths.length(a, side.from) + side.length + paths.length(side.to, b) - paths.length(a, b);
    // With legs 4 and 5, a side of 3 and a direct way of 8, the gain is 4. At zero gain the side
    // already lies on a shortest way, and dropping it would save nothing.
    if (gain <= 0) return false;
    const std::vector<int> before = stretchNodes(context, a, &side, b);
    const std::vector<int> after = stretchNodes(context, a, nullptr, b);
    // Both stretches share their ends, so the difference in nodes is the difference in arcs: 6
    // nodes replaced by 4 turns 20 hops into 18.
    const int newHops = hops - static_cast<int>(before.size()) + static_cast<int>(after.size());
    // The counts are switched to the new way before the test, so a side that the direct way itself
    // drives still counts as driven.
    context.count(before, -1);
    context.count(after, +1);
    bool covered = newHops + 1 <= context.problem.maxRouteNodes;
    // Only arcs of the old stretch can have lost a pass, so checking them covers every side,
    // including others on the detour.
    for (std::size_t k = 1; k < before.size() && covered; ++k) {
        const int arc = context.arcs.arc(before[k - 1], before[k]);
        if (context.arcs.sideTask(arc) >= 0 && context.driven[static_cast<std::size_t>(arc)] == 0)
            covered = false;
    }
    if (!covered) {
        // Refused: both changes are reversed, so the counts again match the routes.
        context.count(after, -1);
        context.count(before, +1);
        return false;
    }
    hops = newHops;
    route.tasks.erase(route.tasks.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

void dropCoveredSides(Context& context, std::vector<PlannedRoute>& routes) {
    std::vector<int> hops;
    for (const PlannedRoute& route : routes) {
        const std::vector<int> nodes = nodesOf(context, route);
        context.count(nodes, +1);
        hops.push_back(static_cast<int>(nodes.size()) - 1);
    }
    // A drop changes the neighbours' ways and the counts, which can make another drop pay or stop
    // one, so passes repeat until one finds nothing. Each drop removes a task, so this ends.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t r = 0; r < routes.size(); ++r) {
            for (std::size_t position = 0; position < routes[r].tasks.size();) {
                // After a drop the next task has moved into this position, so the index advances
                // only when nothing was dropped.
                if (context.task(routes[r].tasks[position]).isSide() &&
                    dropSide(context, routes[r], position, hops[r]))
                    dropped = true;
                else
                    ++position;
            }
        }
    }
}

// Load and service time come from node tasks alone. `sideTaken` is indexed by task and shared by
// all calls, so the order of the routes decides who is credited with a side.
DrivenRoute describe(const Context& context, const PlannedRoute& route,
                     std::vector<char>& sideTaken) {
    DrivenRoute driven;
    driven.depot = route.depot;
    driven.nodes = nodesOf(context, route);
    for (int t : route.tasks) {
        const Task& task = context.task(t);
        if (task.isSide()) continue;
        driven.servedNodes.push_back(t);
        driven.load += task.quantity;
        driven.serviceTime += task.serviceTime;
    }
    // Length and time are summed over the arcs really driven, so they agree with the node list.
    for (std::size_t k = 1; k < driven.nodes.size(); ++k) {
        const int arc = context.arcs.arc(driven.nodes[k - 1], driven.nodes[k]);
        const problem::Arc& street = context.problem.arcs[static_cast<std::size_t>(arc)];
        driven.length += street.length;
        driven.travelTime += street.time;
        const int side = context.arcs.sideTask(arc);
        if (side >= 0 && !sideTaken[static_cast<std::size_t>(side)]) {
            sideTaken[static_cast<std::size_t>(side)] = 1;
            driven.servedSides.push_back(side);
        }
    }
    return driven;
}

} // namespace

DrivenSolution driveRoutes(const RoutingProblem& problem, const ShortestPaths& paths,
                           std::vector<PlannedRoute> routes) {
    Context context{problem, paths, ArcTable(problem), std::vector<int>(problem.arcs.size(), 0)};
    dropCoveredSides(context, routes);
    DrivenSolution solution;
    std::vector<char> sideTaken(problem.tasks.size(), 0);
    // A set, so a depot with several routes pays its opening cost once.
    std::set<int> openDepots;
    for (const PlannedRoute& route : routes) {
        // Dropping sides can empty a route; it then adds no vehicle cost and does not keep its
        // depot open.
        if (route.tasks.empty()) continue;
        solution.routes.push_back(describe(context, route, sideTaken));
        solution.length += solution.routes.back().length;
        openDepots.insert(route.depot);
    }
    for (int depot : openDepots)
        solution.openingCost += problem.openingCost(depot);
    solution.vehicleCost = static_cast<Cents>(solution.routes.size()) * problem.routeCost();
    return solution;
}

} // namespace lrp::solve
