#pragma once
// How each route of a figure looks. The routes of one depot share its hue
// and differ by dash (then shade), so a reader finds a depot's routes at a
// glance; depots share a hue only when no free one is left, and then the
// hue whose nearest holder is farthest away, so that neighbours differ.
#include "figure/figure_scene.hpp"
#include "figure/figure_surface.hpp"

#include <map>

namespace lrp::figure {

struct RouteLook {
    Rgb colour;
    Dash dash = Dash::Solid;
};

// Route number -> its look, for every route of the scene.
std::map<int, RouteLook> routeLooks(const FigureScene& scene);

} // namespace lrp::figure
