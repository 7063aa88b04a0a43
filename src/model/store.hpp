#pragma once
// The one current instance, in fixed-size tables with declared index ranges.
// Nothing is cleared between generations: slots beyond the current counts keep
// what an earlier instance left there, and every reader stays within the counts.
#include "model/checked.hpp"

#include <cstdint>
#include <memory>

namespace lrp {

inline constexpr int kMaxNode = 441;    // 21 x 21 grid positions
inline constexpr int kMaxArc = 3200;
inline constexpr int kMaxDepot = 50;
inline constexpr int kSuccCountSlot = 442; // Succ row entry that holds NbSucc
inline constexpr long double kNoLink = 999999.0L;
inline constexpr long double kLink = 1.0L;
inline constexpr int32_t kTruckRange = 999999;

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
};

struct NodeTaskRecord {
    uint16_t Rank = 0;
    uint16_t Qty = 0; // 0..500, 0 = no task
    double Duree = 0;
    bool operator==(const NodeTaskRecord&) const = default;
};

struct ArcRecord {
    uint16_t From = 0;
    uint16_t To = 0;
    double Longueur = 0;
    double Duree = 0;
    bool operator==(const ArcRecord&) const = default;
};

// Successor list of one node: entries 1..NbSucc ascending, entry 442 = NbSucc.
using SuccRow = CheckedArray<uint16_t, 0, kSuccCountSlot>;

struct Store {
    uint16_t NbNodes = 0;
    uint16_t NbArcs = 0;
    int32_t NbDepots = 0;
    uint8_t NbBlocksX = 0;
    uint8_t NbBlocksY = 0;

    CheckedArray<Point, 0, kMaxNode> Coord;
    CheckedArray<Point, 0, kMaxNode> BaseCoord;
    CheckedArray<uint16_t, 0, kMaxNode> NodeIndex;
    CheckedArray<NodeTaskRecord, 0, kMaxNode> NodeTask;
    CheckedArray<uint8_t, 0, kMaxNode> NodeRequired;
    CheckedArray<SuccRow, 0, kMaxNode> Succ;

    // Indexed by grid position numbers; 1 = street link, 999999 = none.
    CheckedMatrix<long double, 0, kMaxNode> LinkCost;

    CheckedArray<ArcRecord, 0, kMaxArc> Arcs;
    // Indexed by node numbers (from, to).
    CheckedMatrix<uint8_t, 0, kMaxNode> LinkRequired;

    CheckedArray<int32_t, 1, kMaxDepot> HubCapacity;
    CheckedArray<int32_t, 1, kMaxDepot> HubCost;
    CheckedArray<int32_t, 1, kMaxDepot> HubRank;

    uint16_t TruckCapacity = 0;
    int32_t TruckRange = kTruckRange;
    int32_t TruckCost = 0;

    uint16_t nbSucc(int node) const { return Succ[node][kSuccCountSlot]; }
    bool hasLink(int from, int to) const {
        return LinkCost[NodeIndex[from]][NodeIndex[to]] != kNoLink;
    }

    // The store is a few megabytes: it lives on the heap, allocated once,
    // all zero but for TruckRange, as at program start.
    static std::unique_ptr<Store> create() { return std::make_unique<Store>(); }
};

} // namespace lrp
