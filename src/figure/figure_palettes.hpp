#pragma once
// Colours of a paper figure. Routes take Paul Tol's "muted" scheme, which
// stays apart for every kind of colour blindness and in grey print; past its
// nine colours the cycle repeats with another dash, so routes 1..36 all look
// different. Sectors take Tol's "light" scheme, wide and pale under the
// routes, so a sector never looks like a route.
#include "figure/figure_surface.hpp"

namespace lrp::figure {

inline constexpr int kRoutePaletteSize = 9;
inline constexpr int kSectorPaletteSize = 9;

// Route r >= 1: its colour and dash.
Rgb routeColour(int route);
Dash routeDash(int route);
// Sector k >= 1.
Rgb sectorColour(int sector);

// The greys of the city under the routes.
inline constexpr Rgb kStreetGrey{200, 200, 200};
inline constexpr Rgb kPlainNodeGrey{150, 150, 150};
inline constexpr Rgb kRequiredSideGrey{110, 110, 110};

} // namespace lrp::figure
