#include "figure/figure_scene.hpp"

#include "evaluate/evaluation.hpp"
#include "evaluate/solution_reading.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"

namespace lrp::figure {

std::vector<FigureRoute> evaluatedRoutes(const Store& store, const SolutionTables& solution) {
    return evaluatedRoutes(store, evaluate::solutionFromTables(solution));
}

std::vector<FigureRoute> evaluatedRoutes(const Store& store, const problem::Solution& routes) {
    const problem::Problem problem = problem::buildProblem(store);
    problem::ShortestPaths paths(problem);
    const evaluate::Evaluation evaluation = evaluate::evaluateSolution(problem, paths, routes);
    std::vector<FigureRoute> drawn;
    for (size_t r = 0; r < routes.routes.size(); ++r) {
        FigureRoute route;
        route.number = static_cast<int>(r + 1);
        route.nodes = routes.routes[r].nodes;
        if (r < evaluation.routes.size()) {
            const evaluate::RouteFigures& figures = evaluation.routes[r];
            route.servedNodes = figures.servedNodes;
            route.load = figures.load;
            route.length = problem::centsAsDouble(figures.length);
        }
        drawn.push_back(std::move(route));
    }
    return drawn;
}

} // namespace lrp::figure
