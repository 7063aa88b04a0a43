#pragma once
// A small city for the figure tests: six nodes on a 3 x 2 grid, 200 street
// units apart, every street two-way; depots 1 and 2 both on node 2, task
// nodes 4 and 6, the side 1 -> 4 required; route 1 (depot 1) drives
// 2 1 4 5 2 and serves node 4, route 2 (depot 2) drives 2 3 6 3 2 and
// serves node 6.
#include "figure/figure_scene.hpp"
#include "render/test_city.hpp"

namespace lrp::figure::test {

// The city of `store` with `routes` over it.
inline FigureScene sceneWith(const Store& store, std::vector<FigureRoute> routes) {
    FigureScene scene = cityScene(store);
    scene.routes = std::move(routes);
    return scene;
}

struct FigureCity {
    lrp::test::TestCity city;

    FigureCity() {
        const Point at[] = {{0, 0}, {200, 0}, {400, 0}, {0, 200}, {200, 200}, {400, 200}};
        for (int n = 1; n <= 6; ++n)
            city.node(n, at[n - 1]);
        for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}}) {
            city.arc(a, b, 200);
            city.arc(b, a, 200);
        }
        Store& store = *city.store;
        store.NbBlocksX = 2;
        store.NbDepots = 2;
        store.HubRank[1] = 2;
        store.HubRank[2] = 2;
        store.NodeTask[4].Qty = 30;
        store.NodeTask[6].Qty = 50;
        store.LinkRequired[1][4] = 1;
    }

    std::vector<FigureRoute> routes() const {
        return {{1, 1, {2, 1, 4, 5, 2}, {4}, 30, 800}, {2, 2, {2, 3, 6, 3, 2}, {6}, 50, 800}};
    }
    FigureScene scene() const { return sceneWith(*city.store, routes()); }
};

} // namespace lrp::figure::test
