#pragma once
// A paper figure of a city: the street network faded, the street sides that
// need service marked, sectors as pale bands, routes in their colours on the
// side of the street they drive, task nodes filled in the colour of the route
// that serves them, depots as squares, node labels, a title and a legend.
#include "figure/figure_layout.hpp"

namespace lrp::figure {

void drawFigure(FigureSurface& surface, const FigureScene& scene, const FigureOptions& options,
                const FigureLayout& layout);

} // namespace lrp::figure
