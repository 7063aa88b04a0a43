/*
 * Looks for sets of street nodes whose quantity needs more routes than a solution, given as
 * amounts per arc and per depot, brings into them. supportOf gathers the solution by node; pieces
 * and grow then propose candidate sets. separateCapacityCuts drops duplicates, measures each set
 * again with capacityCutSide and returns the most violated ones first. The calls of grow share two
 * work arrays, which must be all zero at the start of each call and are cleared again before it
 * returns.
 */
#include "solve/capacity_cuts.hpp"

#include <algorithm>
#include <set>

namespace lrp::solve {
namespace {

// Below this a violation is solver noise, and a cut so weak would come back
// round after round.
constexpr double kLeastViolation = 1e-4;
// Arcs driven this little or less are left out of the support, though capacityCutSide still adds
// them.
constexpr double kDriven = 1e-6;

struct Neighbour {
    int node;
    double driven; // both directions together
};

// The solution as the separation reads it, by street node.
struct Support {
    // The vectors are indexed by node number, hence one element more than nodeCount. This one sums
    // the node tasks only; side tasks are skipped.
    std::vector<long> quantity;
    std::vector<double> depotRoutes; // routes of the depots on the node
    std::vector<char> depotNode;
    std::vector<double> drivenIn;
    std::vector<std::vector<Neighbour>> neighbours;
};

Support supportOf(const RoutingProblem& problem, const std::vector<double>& drive,
                  const std::vector<double>& routes) {
    const auto nodes = static_cast<std::size_t>(problem.nodeCount) + 1;
    Support support;
    support.quantity.assign(nodes, 0);
    support.depotRoutes.assign(nodes, 0);
    support.depotNode.assign(nodes, 0);
    support.drivenIn.assign(nodes, 0);
    support.neighbours.resize(nodes);
    for (const Task& task : problem.tasks)
        if (!task.isSide()) support.quantity[static_cast<std::size_t>(task.from)] += task.quantity;
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        const auto v = static_cast<std::size_t>(problem.depots[h].node);
        support.depotNode[v] = 1;
        // Added up, because several depots may lie on one node.
        support.depotRoutes[v] += routes[h];
    }
    for (std::size_t a = 0; a < problem.arcs.size(); ++a) {
        if (drive[a] <= kDriven) continue;
        const auto from = static_cast<std::size_t>(problem.arcs[a].from);
        const auto to = static_cast<std::size_t>(problem.arcs[a].to);
        support.drivenIn[to] += drive[a];
        // Both ends record the arc, and opposite arcs merge: 0.4 from 3 to 5 and 0.3 from 5 to 3
        // make one neighbour entry of 0.7 at each end.
        for (const auto& [at, other] : {std::pair{from, to}, std::pair{to, from}}) {
            auto& list = support.neighbours[at];
            const auto found = std::find_if(list.begin(), list.end(), [&](const Neighbour& n) {
                return n.node == static_cast<int>(other);
            });
            if (found == list.end())
                list.push_back({static_cast<int>(other), drive[a]});
            else
                found->driven += drive[a];
        }
    }
    return support;
}

// Division rounded up: with capacity 10, a quantity of 20 needs (20 + 9) / 10 = 2 routes and 21
// needs 3. The capacity must be positive, which separateCapacityCuts checks first.
long routesFor(long quantity, long capacity) {
    return (quantity + capacity - 1) / capacity;
}

// Grows a set from `seed`, each step taking the node that adds the least to
// the left-hand side less its share of a route, and keeps the most violated
// set met on the way (empty when none was).
std::vector<int> grow(const Support& support, int seed, long capacity,
                      const CapacitySeparation& settings, std::vector<double>& joined,
                      std::vector<char>& inside) {
    std::vector<int> members{seed}, frontier;
    inside[static_cast<std::size_t>(seed)] = 1;
    double side = support.drivenIn[static_cast<std::size_t>(seed)];
    long quantity = support.quantity[static_cast<std::size_t>(seed)];
    double worst = kLeastViolation;
    std::size_t worstSize = 0;
    const auto join = [&](int node) {
        for (const Neighbour& n : support.neighbours[static_cast<std::size_t>(node)]) {
            const auto v = static_cast<std::size_t>(n.node);
            if (inside[v]) continue;
            // Zero means not yet on the frontier, since every neighbour entry is above kDriven;
            // this keeps each node there once.
            if (joined[v] == 0) frontier.push_back(n.node);
            joined[v] += n.driven;
        }
    };
    join(seed);
    bool depots = false; // whether the set holds a depot node
    for (;;) {
        // With capacity 10, a quantity of 21 and a side of 2.4 the violation is 3 - 2.4 = 0.6.
        const double violation = static_cast<double>(routesFor(quantity, capacity)) - side;
        if (violation > worst && (depots ? settings.depotSets : settings.plainSets)) {
            worst = violation;
            // Members are only appended, so the length alone is enough to recover this set at the
            // end.
            worstSize = members.size();
        }
        if (static_cast<int>(members.size()) >= settings.largestSet) break;
        // An index past the end stands for no choice yet, so the first node allowed is taken
        // whatever its score.
        std::size_t pick = frontier.size();
        double best = 0;
        for (std::size_t k = 0; k < frontier.size(); ++k) {
            const auto v = static_cast<std::size_t>(frontier[k]);
            if (support.depotNode[v] && !settings.depotSets) continue;
            // The share of a route is not rounded here: inflow 1, 0.7 of it joined, no depot and 5
            // of capacity 10 score 1 - 0.7 - 0.5 = -0.2. The lowest score wins.
            const double score =
                support.drivenIn[v] - joined[v] + support.depotRoutes[v] -
                static_cast<double>(support.quantity[v]) / static_cast<double>(capacity);
            if (pick == frontier.size() || score < best) {
                best = score;
                pick = k;
            }
        }
        if (pick == frontier.size()) break;
        const int node = frontier[pick];
        const auto v = static_cast<std::size_t>(node);
        frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(pick));
        // joined counts both directions: arcs from the set to v no longer enter from outside, and
        // arcs from v were already in side. With side 1, inflow 0.9 and joined 0.7 the new side is
        // 1.2, plus the routes of depots on v.
        side += support.drivenIn[v] - joined[v] + support.depotRoutes[v];
        quantity += support.quantity[v];
        depots = depots || support.depotNode[v];
        joined[v] = 0;
        inside[v] = 1;
        members.push_back(node);
        join(node);
    }
    // Clears the marks of all members, so it must come before the list is cut to the worst set.
    for (int node : members)
        inside[static_cast<std::size_t>(node)] = 0;
    for (int node : frontier)
        joined[static_cast<std::size_t>(node)] = 0;
    members.resize(worstSize);
    return members;
}

// The connected pieces of the driven arcs, depot nodes left out.
std::vector<std::vector<int>> pieces(const Support& support) {
    std::vector<std::vector<int>> found;
    std::vector<char> seen(support.quantity.size(), 0);
    // Only nodes with a quantity start a piece, but a piece may run through nodes without one.
    for (std::size_t start = 1; start < support.quantity.size(); ++start) {
        if (seen[start] || support.depotNode[start] || support.quantity[start] == 0) continue;
        std::vector<int> piece{static_cast<int>(start)};
        seen[start] = 1;
        // Goes by index because the list grows while it is read; the loop ends when no new node
        // was reached.
        for (std::size_t k = 0; k < piece.size(); ++k)
            for (const Neighbour& n : support.neighbours[static_cast<std::size_t>(piece[k])]) {
                const auto v = static_cast<std::size_t>(n.node);
                if (seen[v] || support.depotNode[v]) continue;
                seen[v] = 1;
                piece.push_back(n.node);
            }
        found.push_back(std::move(piece));
    }
    return found;
}

} // namespace

// The left-hand side of a cut: what is driven into the set from outside plus the routes of depots
// inside it. drive runs parallel to problem.arcs and routes to problem.depots.
double capacityCutSide(const RoutingProblem& problem, const std::vector<int>& nodes,
                       const std::vector<double>& drive, const std::vector<double>& routes) {
    std::vector<char> inside(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    for (int v : nodes)
        inside[static_cast<std::size_t>(v)] = 1;
    double side = 0;
    for (std::size_t a = 0; a < problem.arcs.size(); ++a)
        if (inside[static_cast<std::size_t>(problem.arcs[a].to)] &&
            !inside[static_cast<std::size_t>(problem.arcs[a].from)])
            side += drive[a];
    for (std::size_t h = 0; h < problem.depots.size(); ++h)
        if (inside[static_cast<std::size_t>(problem.depots[h].node)]) side += routes[h];
    return side;
}

std::vector<CapacityCut> separateCapacityCuts(const RoutingProblem& problem,
                                              const std::vector<double>& drive,
                                              const std::vector<double>& routes,
                                              const CapacitySeparation& settings) {
    const long capacity = problem.vehicle.capacity;
    if (capacity <= 0 || settings.mostCuts <= 0) return {};
    const Support support = supportOf(problem, drive, routes);
    std::vector<std::vector<int>> candidates = pieces(support);
    // Work arrays for grow, made once and not for each seed.
    std::vector<double> joined(support.quantity.size(), 0);
    std::vector<char> inside(support.quantity.size(), 0);
    for (std::size_t v = 1; v < support.quantity.size(); ++v)
        if (support.quantity[v] > 0)
            candidates.push_back(
                grow(support, static_cast<int>(v), capacity, settings, joined, inside));
    std::set<std::vector<int>> seen;
    std::vector<CapacityCut> cuts;
    for (std::vector<int>& nodes : candidates) {
        if (nodes.empty()) continue;
        // Sorted, so that the same set reached from different seeds compares equal and is kept
        // once.
        std::sort(nodes.begin(), nodes.end());
        if (!seen.insert(nodes).second) continue;
        long quantity = 0;
        bool depots = false;
        for (int v : nodes) {
            quantity += support.quantity[static_cast<std::size_t>(v)];
            depots = depots || support.depotNode[static_cast<std::size_t>(v)];
        }
        // Pieces hold no depot node and were not yet tested against the settings, so they are
        // dropped here when plain sets are not wanted.
        if (!(depots ? settings.depotSets : settings.plainSets)) continue;
        CapacityCut cut;
        cut.routes = routesFor(quantity, capacity);
        // Measured again from the arcs: the grown sum drifts.
        cut.violation =
            static_cast<double>(cut.routes) - capacityCutSide(problem, nodes, drive, routes);
        if (cut.violation <= kLeastViolation) continue;
        cut.nodes = std::move(nodes);
        cuts.push_back(std::move(cut));
    }
    // Equal violations keep the order of the candidates, pieces before grown sets, so the cut-off
    // below gives the same choice each time.
    std::stable_sort(cuts.begin(), cuts.end(), [](const CapacityCut& a, const CapacityCut& b) {
        return a.violation > b.violation;
    });
    if (cuts.size() > static_cast<std::size_t>(settings.mostCuts))
        cuts.resize(static_cast<std::size_t>(settings.mostCuts));
    return cuts;
}

} // namespace lrp::solve
