/*
 * Sums up a loaded instance in one pass over its arcs, one over its nodes and one over its depots,
 * all numbered from 1.
 */
#include "sets/instance_stats.hpp"

namespace lrp::sets {

InstanceStats statsOf(const Store& store) {
    InstanceStats stats;
    stats.nodes = store.NbNodes;
    stats.arcs = store.NbArcs;
    for (int a = 1; a <= store.NbArcs; ++a) {
        const ArcRecord& arc = store.Arcs[a];
        // Asked of each arc: a street with arcs both ways adds nothing, a lone arc adds one.
        if (!store.hasLink(arc.To, arc.From)) ++stats.oneWayStreets;
        if (store.LinkRequired[arc.From][arc.To] != 0) ++stats.requiredSides;
    }
    for (int i = 1; i <= store.NbNodes; ++i) {
        if (store.NodeTask[i].Qty == 0) continue;
        ++stats.taskNodes;
        stats.totalQuantity += store.NodeTask[i].Qty;
    }
    stats.depots = store.NbDepots;
    for (int h = 1; h <= store.NbDepots; ++h)
        stats.totalDepotCapacity += store.HubCapacity[h];
    stats.vehicleCapacity = store.TruckCapacity;
    stats.vehicleCost = store.TruckCost;
    return stats;
}

} // namespace lrp::sets
