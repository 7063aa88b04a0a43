#pragma once
// Colours of a paper figure. Depots take Paul Tol's "muted" scheme, which
// stays apart for every kind of colour blindness and in grey print; the
// routes of a depot share its hue and differ by their dash. Sectors take
// Tol's "light" scheme, wide and pale under the routes, so a sector never
// looks like a route.
#include "figure/figure_surface.hpp"

namespace lrp::figure {

inline constexpr int kHuePaletteSize = 9;
inline constexpr int kSectorPaletteSize = 9;
inline constexpr int kRouteDashCount = 4;

// Hue k in 0..kHuePaletteSize-1.
Rgb hue(int k);
// The k-th route of a depot (k >= 0): the dash cycles first, then the hue
// turns darker, then lighter, so a depot's first 12 routes all look apart.
Rgb routeShade(Rgb hue, int k);
Dash routeDash(int k);
// Sector k >= 1.
Rgb sectorColour(int sector);

// The greys of the city under the routes: streets faint and thin, the sides
// that need service darker and wider, so the two stay apart in print.
inline constexpr Rgb kStreetGrey{205, 205, 205};
inline constexpr Rgb kPlainNodeGrey{150, 150, 150};
inline constexpr Rgb kRequiredSideGrey{85, 85, 85};
// Routes whose depot the checker could not name.
inline constexpr Rgb kNoDepotColour{0, 0, 0};

} // namespace lrp::figure
