#include "figure/figure_palettes.hpp"

#include <array>

namespace lrp::figure {
namespace {

// In the scheme's own order of use.
constexpr std::array<Rgb, kRoutePaletteSize> kMuted{{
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

constexpr std::array<Dash, 4> kDashes{{Dash::Solid, Dash::Dashed, Dash::DashDot, Dash::Dotted}};

int cycle(int number, int size) {
    const int index = (number - 1) % size;
    return index < 0 ? index + size : index;
}

} // namespace

Rgb routeColour(int route) {
    return kMuted[static_cast<size_t>(cycle(route, kRoutePaletteSize))];
}

Dash routeDash(int route) {
    const int round = (route - 1) / kRoutePaletteSize;
    return kDashes[static_cast<size_t>(cycle(round + 1, static_cast<int>(kDashes.size())))];
}

Rgb sectorColour(int sector) {
    return kLight[static_cast<size_t>(cycle(sector, kSectorPaletteSize))];
}

} // namespace lrp::figure
