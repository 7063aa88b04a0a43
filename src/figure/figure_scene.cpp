#include "figure/figure_scene.hpp"

namespace lrp::figure {

std::vector<FigureRoute> checkedRoutes(const evaluate::CheckedSolution& checked) {
    const auto& routes = checked.solution.routes;
    const auto& figures = checked.evaluation.routes;
    std::vector<FigureRoute> drawn;
    for (std::size_t r = 0; r < routes.size() && r < figures.size(); ++r)
        drawn.push_back({figures[r].number, figures[r].depot, routes[r].nodes,
                         figures[r].servedNodes, figures[r].load, figures[r].length});
    return drawn;
}

} // namespace lrp::figure
