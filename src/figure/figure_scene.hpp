#pragma once
// What a paper figure shows: the instance's nodes where its source places
// them, a city's streets, the routes as the checker judged them (depot, the
// task nodes each serves, load and length), and the sectors.
#include "evaluate/solution_check.hpp"
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "source/classic_file.hpp"

#include <string>
#include <vector>

namespace lrp::figure {

struct FigureRoute {
    int number = 0;               // 1-based, as in the solution file
    int depot = 0;                // the depot number the checker gives it; 0: none
    std::vector<int> nodes;       // in driving order
    std::vector<int> servedNodes; // the task nodes this route serves
    long load = 0;
    double length = 0;
};

// A node in the instance's own units, y growing downward as the map draws it.
struct MapNode {
    double x = 0, y = 0;
    long quantity = 0; // 0: no task
};

struct FigureScene {
    std::vector<MapNode> nodes;  // node n is nodes[n - 1]
    std::vector<int> depotNodes; // depot d stands on node depotNodes[d - 1]
    // A city's streets, its required sides and the arcs sectors name. Without
    // them (a complete graph) a route is drawn as straight legs between its
    // stops, and the key speaks of customers instead of task nodes.
    const Store* streets = nullptr;
    std::vector<FigureRoute> routes;
    const SectorTables* sectors = nullptr; // none when null or empty
    // Under the route table: "cost 8800.00 = depots 5000.00 + routes 2000.00
    // + length 1800.00"; empty for none.
    std::string costLine;

    bool isNode(int node) const { return node >= 1 && node <= static_cast<int>(nodes.size()); }
    const MapNode& node(int n) const { return nodes[static_cast<std::size_t>(n - 1)]; }
    int depotCount() const { return static_cast<int>(depotNodes.size()); }
};

// The city of `store` (which must outlive the scene), without routes.
FigureScene cityScene(const Store& store);
// The points of a benchmark file: its depots, then its customers.
FigureScene pointScene(const source::ClassicInstance& instance);

// The routes with the checker's figures, exactly as `evaluate` reports them:
// the same reading (route text header hints included) and the same choices.
std::vector<FigureRoute> checkedRoutes(const evaluate::CheckedSolution& checked);

// The plan over `scene`: its checked routes and, on a benchmark file's
// points, the plan's cost as `evaluate` sums it (the figure the literature
// compares; a city's figure keeps its look).
void addPlan(FigureScene& scene, const evaluate::CheckedSolution& checked);

} // namespace lrp::figure
