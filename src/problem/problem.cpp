/*
 * Copies a store's 1-based records into a self-contained Problem and answers lookups on it. Arcs
 * and tasks are read first, then depots and the vehicle, with lengths, times and costs turned into
 * cents on the way. The lookups rest on the order in which buildProblem() fills the lists.
 */
#include "problem/problem.hpp"

#include <algorithm>

namespace lrp::problem {
namespace {

void readArcs(const Store& store, Problem& problem) {
    problem.outArcs.assign(problem.nodeCount + 1, {});
    for (int a = 1; a <= store.NbArcs; ++a) {
        const ArcRecord& record = store.Arcs[a];
        Arc arc{record.From, record.To, printedCents(record.Longueur), printedCents(record.Duree),
                store.LinkRequired[record.From][record.To] != 0};
        // The position before the push, so store arc 1 gets index 0. Both outArcs and requiredArcs
        // hold these indices, which reordering arcs would break.
        const int index = static_cast<int>(problem.arcs.size());
        problem.arcs.push_back(arc);
        problem.outArcs[arc.from].push_back(index);
        if (arc.required) problem.requiredArcs.push_back(index);
    }
}

void readTasks(const Store& store, Problem& problem) {
    // One slot more than there are nodes, so node numbers index directly. Nodes skipped below keep
    // 0 in both lists.
    problem.quantity.assign(problem.nodeCount + 1, 0);
    problem.serviceTime.assign(problem.nodeCount + 1, 0);
    for (int n = 1; n <= problem.nodeCount; ++n) {
        const NodeTaskRecord& task = store.NodeTask[n];
        if (task.Qty == 0) continue; // a depot's node keeps its time but loses its task
        const Cents time = printedCents(task.Duree);
        problem.taskNodes.push_back({n, task.Qty, time});
        problem.quantity[n] = task.Qty;
        problem.serviceTime[n] = time;
    }
}

} // namespace

std::optional<int> Problem::arcBetween(int from, int to) const {
    if (!isNode(from) || !isNode(to)) return std::nullopt;
    const std::vector<int>& out = outArcs[from];
    // The binary search needs each node's list in ascending `to`, which holds because arcs are
    // appended in the store's order.
    const auto it = std::lower_bound(out.begin(), out.end(), to,
                                     [this](int arc, int node) { return arcs[arc].to < node; });
    if (it == out.end() || arcs[*it].to != to) return std::nullopt;
    return *it;
}

const Depot* Problem::depotAt(int node) const {
    for (const Depot& depot : depots)
        if (depot.node == node) return &depot;
    return nullptr;
}

// Numbers count from 1 without gaps, so depot 3 is depots[2]; 0 and numbers past the end give
// nullptr.
const Depot* Problem::depotNumbered(int number) const {
    if (number < 1 || number > static_cast<int>(depots.size())) return nullptr;
    return &depots[number - 1];
}

long Problem::totalQuantity() const {
    long total = 0;
    for (const TaskNode& task : taskNodes)
        total += task.quantity;
    return total;
}

Problem buildProblem(const Store& store) {
    Problem problem;
    // Set before the readers run, as both size their per-node lists from it.
    problem.nodeCount = store.NbNodes;
    readArcs(store, problem);
    readTasks(store, problem);
    for (int h = 1; h <= store.NbDepots; ++h)
        problem.depots.push_back(
            {h, store.HubRank[h], store.HubCapacity[h], wholeCents(store.HubCost[h])});
    problem.vehicle = {store.TruckCapacity, store.TruckRange, wholeCents(store.TruckCost)};
    return problem;
}

} // namespace lrp::problem
