#include "generator/jitter_nodes.hpp"

#include <cmath>

namespace lrp {
namespace {

// Rounds to nearest, ties to even, under the untouched default rounding mode.
int32_t roundToInt(long double value) {
    return static_cast<int32_t>(std::nearbyintl(value));
}

// A point near the circle of a random radius (0..19) around the node.
Point jitter(Point at, RandomSource& random) {
    const int32_t radius = random.randomInt(20);
    const int32_t dx = random.randomInt(radius);
    const int32_t x = random.chance(0.5f) ? checkedAdd(at.X, dx) : checkedSub(at.X, dx);
    const int32_t offset = checkedSub(x, at.X);
    const int32_t square = checkedSub(checkedMul(radius, radius), checkedMul(offset, offset));
    const int32_t dy = roundToInt(sqrtl(static_cast<long double>(square)));
    const int32_t y = random.chance(0.5f) ? checkedAdd(at.Y, dy) : checkedSub(at.Y, dy);
    return Point{x, y};
}

} // namespace

void JitterNodes(Store& store, RandomSource& random) {
    for (int n = 1; n <= store.NbNodes; ++n)
        store.Coord[n] = jitter(store.Coord[n], random);
}

} // namespace lrp
