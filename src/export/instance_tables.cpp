/*
 * Copies a generated city out of the store into the plain lists the exports read. The store counts
 * nodes, arcs and depots from 1 while the lists start at 0, so number k always lands at [k - 1],
 * and the exports rely on that to look up an arc's ends. Times and lengths become whole hundredths
 * and costs whole cents on the way in; hundredthsText and hundredthsValue turn hundredths back
 * into decimals.
 */
#include "export/instance_tables.hpp"

#include "files/text_format.hpp"

#include <map>
#include <utility>

namespace lrp::exporting {

namespace {

std::vector<NodeRow> nodeRows(const Store& store) {
    std::vector<NodeRow> nodes;
    for (int n = 1; n <= store.NbNodes; ++n) {
        const NodeTaskRecord& task = store.NodeTask[n];
        NodeRow row;
        row.number = n;
        row.x = store.Coord[n].X;
        row.y = store.Coord[n].Y;
        // Grid positions are 100 street units apart before the jitter.
        row.gridX = store.BaseCoord[n].X / 100;
        row.gridY = store.BaseCoord[n].Y / 100;
        row.quantity = task.Qty;
        row.serviceTime = hundredthsOf(task.Duree);
        row.required = store.NodeRequired[n] != 0;
        nodes.push_back(row);
    }
    // Runs after all nodes are in the list, since a depot may stand on any of them. Going up by
    // depot number keeps a node's list in ascending order.
    for (int h = 1; h <= store.NbDepots; ++h)
        nodes[store.HubRank[h] - 1].depots.push_back(h);
    return nodes;
}

// Two passes, because an arc's reverse may have a higher number. With arc 1 as 2 -> 5 and arc 9 as
// 5 -> 2, arc 1 gets reverse 9 and arc 9 gets reverse 1.
std::vector<ArcRow> arcRows(const Store& store) {
    std::map<std::pair<int, int>, int> numberOf;
    for (int a = 1; a <= store.NbArcs; ++a)
        numberOf[{store.Arcs[a].From, store.Arcs[a].To}] = a;
    std::vector<ArcRow> arcs;
    for (int a = 1; a <= store.NbArcs; ++a) {
        const ArcRecord& arc = store.Arcs[a];
        const auto reverse = numberOf.find({arc.To, arc.From});
        ArcRow row;
        row.number = a;
        row.from = arc.From;
        row.to = arc.To;
        row.length = hundredthsOf(arc.Longueur);
        row.travelTime = hundredthsOf(arc.Duree);
        // Looked up by the pair of nodes, not by arc number, so the two sides of a street can
        // differ.
        row.required = store.LinkRequired[arc.From][arc.To] != 0;
        row.twoWay = reverse != numberOf.end();
        row.reverse = row.twoWay ? reverse->second : 0;
        arcs.push_back(row);
    }
    return arcs;
}

} // namespace

// Counts by quantity, not by the required flag: a task node whose quantity went to a depot is left
// out.
int InstanceTables::taskNodeCount() const {
    int count = 0;
    for (const NodeRow& node : nodes)
        count += node.quantity != 0;
    return count;
}

int InstanceTables::requiredArcCount() const {
    int count = 0;
    for (const ArcRow& arc : arcs)
        count += arc.required;
    return count;
}

long InstanceTables::taskQuantity() const {
    long sum = 0;
    for (const NodeRow& node : nodes)
        sum += node.quantity;
    return sum;
}

long InstanceTables::depotCapacity() const {
    long sum = 0;
    for (const DepotRow& depot : depots)
        sum += depot.capacity;
    return sum;
}

// The probabilities are worked out again from the sliders, so these must be the ones the store was
// generated with.
InstanceTables tablesOf(const Store& store, int32_t seed, const SliderPositions& sliders,
                        const ServiceTotals& totals) {
    InstanceTables tables;
    tables.seed = seed;
    tables.sliders = sliders;
    tables.probabilities = parametersFromSliders(sliders);
    tables.blocksX = store.NbBlocksX;
    tables.blocksY = store.NbBlocksY;
    tables.nodes = nodeRows(store);
    tables.arcs = arcRows(store);
    // The braces fill the record by position: number, node, capacity, opening cost in cents.
    for (int h = 1; h <= store.NbDepots; ++h)
        tables.depots.push_back(
            {h, store.HubRank[h], store.HubCapacity[h], problem::wholeCents(store.HubCost[h])});
    tables.vehicle = {store.TruckCapacity, store.TruckRange, problem::wholeCents(store.TruckCost)};
    tables.drawnQuantity = totals.TotalQty;
    return tables;
}

std::string programVersion() {
    return LRPCITY_VERSION;
}

std::string hundredthsText(int64_t hundredths) {
    std::string text;
    appendReal2(text, hundredthsValue(hundredths), 0);
    return text;
}

// 21527 gives 215.27. Multiplying by 0.01 instead could miss the nearest double, as 0.01 is not
// exact in binary.
double hundredthsValue(int64_t hundredths) {
    // Both exact below 2^53, so the quotient is the double nearest the decimal.
    return static_cast<double>(hundredths) / 100.0;
}

} // namespace lrp::exporting
