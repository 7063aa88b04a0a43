#pragma once
// A hand-made instance small enough to work routes out on paper:
//
//        100         60
//    1 <----> 2 <-------> 3 <--40--> 5
//    ^ |                  |
//  90| |90                | 70 (one way, 3 -> 4, a required side)
//    | v                  v
//    4 <------------------'
//    6 --10--> 1   (nothing leads to 6)
//
// Travel time = length / 5. Tasks: node 2 (300, 3.0), node 3 (200, 2.0),
// node 5 (150, 1.5). Depots: 1 at node 1 (capacity 1000, cost 500), 2 at
// node 4 (250, 200), 3 at node 1 again (2000, 900). Vehicle: capacity 400,
// range 1000, cost 1000.
#include "model/store.hpp"

#include <initializer_list>
#include <memory>

namespace lrp::testing {

// One street side of a hand-made city: travel time = length / 5.
struct Side {
    uint16_t from, to;
    double length;
    bool required = false;
};

// Adds the sides as arcs, in the order given (generated arcs ascend by
// (from, to)).
inline void addSides(Store& s, std::initializer_list<Side> sides) {
    for (const Side& side : sides) {
        ++s.NbArcs;
        s.Arcs[s.NbArcs] = {side.from, side.to, side.length, side.length / 5};
        s.LinkRequired[side.from][side.to] = side.required ? 1 : 0;
    }
}

inline std::unique_ptr<Store> tinyCity() {
    auto store = Store::create();
    Store& s = *store;
    s.NbNodes = 6;
    addSides(s, {{1, 2, 100},
                 {1, 4, 90},
                 {2, 1, 100},
                 {2, 3, 60},
                 {3, 2, 60},
                 {3, 4, 70, true},
                 {3, 5, 40},
                 {4, 1, 90},
                 {5, 3, 40},
                 {6, 1, 10}});
    s.NodeTask[2] = {2, 300, 3.0};
    s.NodeTask[3] = {3, 200, 2.0};
    s.NodeTask[5] = {5, 150, 1.5};
    s.NbDepots = 3;
    s.HubRank[1] = 1, s.HubCapacity[1] = 1000, s.HubCost[1] = 500;
    s.HubRank[2] = 4, s.HubCapacity[2] = 250, s.HubCost[2] = 200;
    s.HubRank[3] = 1, s.HubCapacity[3] = 2000, s.HubCost[3] = 900;
    s.TruckCapacity = 400;
    s.TruckRange = 1000;
    s.TruckCost = 1000;
    return store;
}

} // namespace lrp::testing
