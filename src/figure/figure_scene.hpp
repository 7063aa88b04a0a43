#pragma once
// What a paper figure shows: the city, its routes as the checker judged them
// (depot, the task nodes each serves, load and length), and the sectors.
#include "evaluate/solution_check.hpp"
#include "model/overlay_tables.hpp"
#include "model/store.hpp"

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

struct FigureScene {
    const Store& store;
    std::vector<FigureRoute> routes;
    const SectorTables* sectors = nullptr; // none when null or empty
};

// The routes with the checker's figures, exactly as `evaluate` reports them:
// the same reading (route text header hints included) and the same choices.
std::vector<FigureRoute> checkedRoutes(const evaluate::CheckedSolution& checked);

} // namespace lrp::figure
