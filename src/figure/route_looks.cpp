/*
 * Gives each route of a scene a colour and a dash. Routes are first grouped by depot; each depot
 * with routes then takes a hue, depending on where earlier depots stand, and its routes step
 * through dashes and shades of it. Depots are handled in ascending number, so the same scene gives
 * the same looks.
 */
#include "figure/route_looks.hpp"

#include "figure/figure_palettes.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace lrp::figure {
namespace {

struct PlacedHue {
    MapNode at;
    int hue = 0;
};

double distance(const MapNode& a, const MapNode& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Free hues first, in the palette's order; else the one held farthest away.
int hueFor(const MapNode& at, const std::vector<PlacedHue>& placed) {
    // A hue nobody holds counts as infinitely far, so it beats any held one. The strict comparison
    // keeps the earlier hue on a tie: nearest holders at 2, 5 and 5 give the second.
    int best = 0;
    double bestDistance = -1;
    for (int h = 0; h < kHuePaletteSize; ++h) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const PlacedHue& p : placed)
            if (p.hue == h) nearest = std::min(nearest, distance(at, p.at));
        if (nearest > bestDistance) best = h, bestDistance = nearest;
    }
    return best;
}

// Checks the depot number and the node it stands on, so that the lookups in routeLooks stay in
// range.
bool isDepot(const FigureScene& scene, int depot) {
    return depot >= 1 && depot <= scene.depotCount() &&
           scene.isNode(scene.depotNodes[static_cast<std::size_t>(depot - 1)]);
}

} // namespace

std::map<int, RouteLook> routeLooks(const FigureScene& scene) {
    // Routes by depot, in number order (std::map keeps both sorted).
    std::map<int, std::map<int, const FigureRoute*>> byDepot;
    // Routes without a usable depot share group 0, which takes no hue and starts from black.
    for (const FigureRoute& route : scene.routes)
        byDepot[isDepot(scene, route.depot) ? route.depot : 0][route.number] = &route;
    std::vector<PlacedHue> placed;
    std::map<int, RouteLook> looks;
    for (const auto& [depot, routes] : byDepot) {
        Rgb base = kNoDepotColour;
        if (depot != 0) {
            const MapNode& at = scene.node(scene.depotNodes[static_cast<std::size_t>(depot - 1)]);
            placed.push_back({at, hueFor(at, placed)});
            base = hue(placed.back().hue);
        }
        // Counts the route's place within its depot, not its number: routes 4, 9 and 11 get 0, 1
        // and 2, hence three different dashes.
        int k = 0;
        for (const auto& [number, route] : routes) {
            looks[number] = {routeShade(base, k), routeDash(k)};
            ++k;
        }
    }
    return looks;
}

} // namespace lrp::figure
