#pragma once
// The figures by which a set's instances are described and chosen.
#include "model/store.hpp"

#include <cstdint>

namespace lrp::sets {

struct InstanceStats {
    int nodes = 0;
    int arcs = 0;
    int oneWayStreets = 0;     // arcs whose reverse is not an arc
    int requiredSides = 0;     // arcs that need service
    int taskNodes = 0;         // nodes whose task quantity is not 0
    int64_t totalQuantity = 0; // sum of the task quantities in the file
    int depots = 0;
    int64_t totalDepotCapacity = 0;
    int vehicleCapacity = 0;
    int vehicleCost = 0;
    bool operator==(const InstanceStats&) const = default;
};

// Of the instance in `store`, within its counts.
InstanceStats statsOf(const Store& store);

} // namespace lrp::sets
