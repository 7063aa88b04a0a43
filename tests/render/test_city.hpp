#pragma once
// Small hand-made cities for the drawing tests: nodes placed at will, arcs
// with their links, the view at zoom 1 with node radius 20.
#include "model/store.hpp"
#include "render/view_state.hpp"

#include <memory>

namespace lrp::test {

struct TestCity {
    std::unique_ptr<Store> store = Store::create();
    std::unique_ptr<ViewState> view = std::make_unique<ViewState>();

    TestCity() {
        view->Zoom = 1;
        view->GraphSource = InstanceSource::New;
        store->NbBlocksX = 1;
        store->NbBlocksY = 1;
    }

    // Node n (numbered in order from 1) at grid position n, base position
    // `base`, jittered position `at`; no link to anything yet.
    void node(int n, Point base, Point at) {
        store->NbNodes = static_cast<uint16_t>(n);
        store->BaseCoord[n] = base;
        store->Coord[n] = at;
        store->NodeIndex[n] = static_cast<uint16_t>(n);
        for (int m = 1; m <= n; ++m) {
            store->LinkCost[n][m] = kNoLink;
            store->LinkCost[m][n] = kNoLink;
        }
    }
    void node(int n, Point base) { node(n, base, base); }

    // The next arc, from -> to, with its link.
    int arc(int from, int to, double length = 100, double duration = 10) {
        const int a = ++store->NbArcs;
        store->Arcs[a] = {static_cast<uint16_t>(from), static_cast<uint16_t>(to), length, duration};
        store->LinkCost[store->NodeIndex[from]][store->NodeIndex[to]] = kLink;
        return a;
    }
};

} // namespace lrp::test
