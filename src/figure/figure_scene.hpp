#pragma once
// What a paper figure shows: the city, its routes with what each serves and
// its figures, and the sectors.
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "problem/solution.hpp"

#include <optional>
#include <vector>

namespace lrp::figure {

struct FigureRoute {
    int number = 0;               // 1-based, as in the solution file
    std::vector<int> nodes;       // in driving order
    std::vector<int> servedNodes; // the task nodes this route serves
    std::optional<int> load;
    std::optional<double> length;
};

struct FigureScene {
    const Store& store;
    std::vector<FigureRoute> routes;
    const SectorTables* sectors = nullptr; // none when null or empty
};

// The routes of the route tables with what the checker makes of them: the
// task nodes each serves (a node several routes visit goes to one of them,
// within capacity where it can), its load and its length.
// A JSON solution's routes serve what they list, as the checker judges them.
std::vector<FigureRoute> evaluatedRoutes(const Store& store, const problem::Solution& solution);
std::vector<FigureRoute> evaluatedRoutes(const Store& store, const SolutionTables& solution);

} // namespace lrp::figure
