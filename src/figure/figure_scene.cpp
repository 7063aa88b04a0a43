/*
 * Builds the scene that a figure is drawn from. A scene starts from either a city's store or a
 * benchmark file's points, and addPlan then lays a checked solution over it. Whether the scene has
 * streets tells addPlan which of the two it was given.
 */
#include "figure/figure_scene.hpp"

#include "source/classic_problem.hpp"

namespace lrp::figure {

FigureScene cityScene(const Store& store) {
    FigureScene scene;
    // The store's arrays are read from index 1; pushing in order puts node n at nodes[n - 1],
    // where FigureScene::node looks for it.
    for (int n = 1; n <= store.NbNodes; ++n)
        scene.nodes.push_back({static_cast<double>(store.Coord[n].X),
                               static_cast<double>(store.Coord[n].Y), store.NodeTask[n].Qty});
    for (int j = 1; j <= store.NbDepots; ++j)
        scene.depotNodes.push_back(store.HubRank[j]);
    // Only the address is kept, hence the store must outlive the scene.
    scene.streets = &store;
    return scene;
}

FigureScene pointScene(const source::ClassicInstance& instance) {
    FigureScene scene;
    const int depots = static_cast<int>(instance.depots.size());
    const int nodes = depots + static_cast<int>(instance.customers.size());
    // Depots take the first numbers: with 3 depots, node 4 is the first customer and reads
    // demands[0]. Depots get quantity 0, meaning no task.
    for (int n = 1; n <= nodes; ++n) {
        const source::Point at = source::positionOf(instance, n);
        // The files' y grows upward, as on a plot; the page's grows downward.
        scene.nodes.push_back({at.x, -at.y, n > depots ? instance.demands[n - depots - 1] : 0});
    }
    for (int d = 1; d <= depots; ++d)
        scene.depotNodes.push_back(d);
    return scene;
}

std::vector<FigureRoute> checkedRoutes(const evaluate::CheckedSolution& checked) {
    const auto& routes = checked.solution.routes;
    const auto& figures = checked.evaluation.routes;
    std::vector<FigureRoute> drawn;
    // A route's stops and its checked figures are paired by position, so the loop ends with the
    // shorter list.
    for (std::size_t r = 0; r < routes.size() && r < figures.size(); ++r)
        drawn.push_back({figures[r].number, figures[r].depot, routes[r].nodes,
                         figures[r].servedNodes, figures[r].load,
                         problem::centsAsDouble(figures[r].length)});
    return drawn;
}


void addPlan(FigureScene& scene, const evaluate::CheckedSolution& checked) {
    // Replaces any routes already in the scene, so a second plan does not add to the first.
    scene.routes = checkedRoutes(checked);
    if (scene.streets) return;
    const problem::CostBreakdown& cost = checked.evaluation.cost;
    scene.costLine = "cost " + problem::formatCents(cost.total()) + " = depots " +
                     problem::formatCents(cost.openingCost) + " + routes " +
                     problem::formatCents(cost.vehicleCost) + " + length " +
                     problem::formatCents(cost.length);
}

} // namespace lrp::figure
