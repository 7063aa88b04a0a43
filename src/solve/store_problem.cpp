/*
 * Copies the store's tables, which count from 1, into a RoutingProblem. The arcs must be copied
 * before the tasks, because required sides are found by going through them.
 */
#include "solve/store_problem.hpp"

#include <algorithm>

namespace lrp::solve {

RoutingProblem problemFromStore(const Store& store, const std::vector<int>& allowedDepots) {
    RoutingProblem problem;
    problem.nodeCount = store.NbNodes;
    for (int a = 1; a <= store.NbArcs; ++a) {
        const ArcRecord& arc = store.Arcs[a];
        problem.arcs.push_back({arc.From, arc.To, arc.Longueur, arc.Duree});
    }
    for (int n = 1; n <= store.NbNodes; ++n) {
        const NodeTaskRecord& task = store.NodeTask[n];
        if (task.Qty != 0) problem.tasks.push_back({n, n, task.Qty, task.Duree, 0.0, 0});
    }
    // A side carries no quantity, just its arc's length. Each direction is looked up separately,
    // so a street required both ways gives two tasks.
    for (const StreetArc& arc : problem.arcs)
        if (store.LinkRequired[arc.from][arc.to] != 0)
            problem.tasks.push_back({arc.from, arc.to, 0, 0.0, arc.length, 1});
    for (int h = 1; h <= store.NbDepots; ++h) {
        const bool allowed = allowedDepots.empty() ||
                             std::find(allowedDepots.begin(), allowedDepots.end(), h) !=
                                 allowedDepots.end();
        // The depot keeps its instance number: with 2 and 5 allowed, they stand at positions 0 and
        // 1.
        if (allowed)
            problem.depots.push_back({h, store.HubRank[h], store.HubCapacity[h], store.HubCost[h]});
    }
    problem.vehicle = {store.TruckCapacity, static_cast<double>(store.TruckRange), store.TruckCost};
    return problem;
}

} // namespace lrp::solve
