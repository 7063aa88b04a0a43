#pragma once
// BuildServiceData: arcs with lengths and travel times, the street sides and
// nodes that need service, the depots and the vehicle.
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <cstdint>

namespace lrp {

// The node that never receives a node task.
inline constexpr int kNoTaskNode = 1;

// Quantities drawn by one run, before depots take any away.
struct ServiceTotals {
    double TotalQty = 0; // sum of every node task quantity drawn
    uint16_t MaxQty = 0; // largest one, 0 if none
};

// Writes Arcs, NbArcs, LinkRequired, NodeTask, NodeRequired, the depot tables,
// NbDepots, TruckCapacity and TruckCost from the oriented links and the
// jittered positions. Reads the links through the successor lists, which the
// orientation stage (or RebuildSuccLists) leaves describing LinkCost. Throws DepotLimitError when
// 50 depots cannot cover the total quantity; NbDepots then stays at 50.
ServiceTotals BuildServiceData(Store& store, RandomSource& random,
                               const GenerationParameters& params);

} // namespace lrp
