/*
 * Maps route, depot and sector numbers to colours and dashes by indexing small fixed tables.
 * Numbers past a table's end wrap round through one shared helper, so looks repeat instead of
 * reading out of bounds. Route shades are computed by blending the given hue with black or white.
 */
#include "figure/figure_palettes.hpp"

#include <array>
#include <cmath>

namespace lrp::figure {
namespace {

// In the scheme's own order of use.
constexpr std::array<Rgb, kHuePaletteSize> kMuted{{
    {204, 102, 119}, // rose
    {51, 34, 136},   // indigo
    {221, 204, 119}, // sand
    {17, 119, 51},   // green
    {136, 204, 238}, // cyan
    {136, 34, 85},   // wine
    {68, 170, 153},  // teal
    {153, 153, 51},  // olive
    {170, 68, 153},  // purple
}};

constexpr std::array<Rgb, kSectorPaletteSize> kLight{{
    {119, 170, 221}, // light blue
    {238, 136, 102}, // orange
    {238, 221, 136}, // light yellow
    {255, 170, 187}, // pink
    {153, 221, 255}, // light cyan
    {68, 187, 153},  // mint
    {187, 204, 51},  // pear
    {170, 170, 0},   // olive
    {221, 221, 221}, // pale grey
}};

constexpr std::array<Dash, kRouteDashCount> kDashes{
    {Dash::Solid, Dash::Dashed, Dash::Dotted, Dash::DashDot}};

// C++ keeps the sign of the remainder, so -1 % 9 is -1; adding the size makes it 8, a valid index.
int cycle(int number, int size) {
    const int index = number % size;
    return index < 0 ? index + size : index;
}

uint8_t mixed(uint8_t from, uint8_t to, double share) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * share));
}

// A share of 0 keeps the colour and 1 gives the target: 204 moved 0.45 towards black becomes 112.
Rgb towards(Rgb c, Rgb target, double share) {
    return {mixed(c.r, target.r, share), mixed(c.g, target.g, share), mixed(c.b, target.b, share)};
}

} // namespace

Rgb hue(int k) {
    return kMuted[static_cast<size_t>(cycle(k, kHuePaletteSize))];
}

Rgb routeShade(Rgb base, int k) {
    // The shade changes once per full round of dashes: routes 0-3 keep the base, 4-7 are darker,
    // 8-11 lighter, and 12 starts again.
    switch (cycle(k / kRouteDashCount, 3)) {
    case 1:
        return towards(base, kBlack, 0.45);
    case 2:
        return towards(base, kWhite, 0.45);
    default:
        return base;
    }
}

Dash routeDash(int k) {
    return kDashes[static_cast<size_t>(cycle(k, kRouteDashCount))];
}

Rgb sectorColour(int sector) {
    // Sectors count from 1, so sector 1 takes the first colour and sector 10 takes it again.
    return kLight[static_cast<size_t>(cycle(sector - 1, kSectorPaletteSize))];
}

} // namespace lrp::figure
