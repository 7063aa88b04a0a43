#include "render/palettes.hpp"

#include "model/errors.hpp"

#include <array>

namespace lrp {
namespace {

constexpr std::array<Rgb, kRouteColorCount> kRouteColors{{
    {0, 0, 255},     // blue
    {255, 0, 0},     // red
    {255, 255, 0},   // yellow
    {0, 128, 0},     // green
    {255, 0, 255},   // fuchsia
    {128, 0, 128},   // purple
    {128, 0, 0},     // maroon
    {0, 255, 0},     // lime
    {0, 0, 128},     // navy
    {128, 128, 0},   // olive
    {192, 192, 192}, // silver
    {0, 128, 128},   // teal
    {0, 255, 255},   // aqua
    {128, 128, 128}, // gray
    {192, 220, 192}, // money green
    {166, 202, 240}, // sky blue
    {160, 160, 164}, // medium gray
    {255, 251, 240}, // cream
}};

// Black among the first five; gray twice, at 9 and 16.
constexpr std::array<Rgb, kSectorColorCount> kSectorColors{{
    {0, 0, 255},     // blue
    {255, 0, 0},     // red
    {255, 255, 0},   // yellow
    {0, 128, 0},     // green
    {0, 0, 0},       // black
    {255, 0, 255},   // fuchsia
    {128, 0, 128},   // purple
    {128, 0, 0},     // maroon
    {128, 128, 128}, // gray
    {0, 255, 0},     // lime
    {0, 0, 128},     // navy
    {128, 128, 0},   // olive
    {192, 192, 192}, // silver
    {0, 128, 128},   // teal
    {0, 255, 255},   // aqua
    {128, 128, 128}, // gray
    {192, 220, 192}, // money green
    {166, 202, 240}, // sky blue
    {160, 160, 164}, // medium gray
    {255, 251, 240}, // cream
}};

} // namespace

Rgb routeColor(int32_t index) {
    if (index < 1 || index > kRouteColorCount) throw RangeError();
    return kRouteColors[index - 1];
}

Rgb sectorColor(int32_t sector) {
    if (sector < 1 || sector > kSectorColorCount) throw RangeError();
    return kSectorColors[sector - 1];
}

} // namespace lrp
