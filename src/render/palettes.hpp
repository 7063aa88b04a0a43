#pragma once
// The colours of the routes and of the sectors.
#include "render/canvas.hpp"

#include <cstdint>

namespace lrp {

inline constexpr int kRouteColorCount = 18;
inline constexpr int kSectorColorCount = 20;

// Route r takes routeColor(((r - 1) mod 18) + 1). RangeError outside 1..18.
Rgb routeColor(int32_t index);
// One colour per sector; RangeError outside 1..20.
Rgb sectorColor(int32_t sector);

} // namespace lrp
