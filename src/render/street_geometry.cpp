// Where nodes and directed streets sit on the picture.
#include "model/checked.hpp"
#include "render/drawings.hpp"
#include "render/pixel_math.hpp"

#include <cmath>

namespace lrp {
namespace {

// The shift of 50 comes before the zoom and so scales with it: coordinate 100 at zoom 1.5 gives
// 225.
uint16_t scaled(int32_t coordinate, float zoom) {
    const int32_t shifted = checkedAdd(coordinate, 50);
    return pixelCoordinate(static_cast<long double>(shifted) * static_cast<long double>(zoom));
}

// Signed 32-bit ends, because subtracting an offset from a centre near the edge can go below zero
// before the final conversion.
struct RawSegment {
    int32_t x1, y1, x2, y2;
    uint8_t layout;
};

// The segment from centre (a, b) to centre (c, d), by the direction of travel
// between the base positions.
RawSegment segmentByDirection(const Point& from, const Point& to, int32_t a, int32_t b, int32_t c,
                              int32_t d, VertexOffsets o) {
    // Ends lie on the corners of an octagon around each centre. Opposite directions use different
    // corners, so the two streets of a pair do not overlap: going right runs at b + S, coming back
    // at b - S, 2S apart.
    const int32_t C = o.C, S = o.S;
    if (from.X < to.X) {
        if (from.Y == to.Y) return {a + C, b + S, c - C, d + S, 0};
        if (from.Y > to.Y) return {a + C, b - S, c - S, d + C, 1};
        return {a + S, b + C, c - C, d - S, 7};
    }
    if (from.X == to.X) {
        // Two equal base positions also land here, through the >=, and get layout 2.
        if (from.Y >= to.Y) return {a + S, b - C, c + S, d + C, 2};
        return {a - S, b + C, c - S, d - C, 6};
    }
    if (from.Y > to.Y) return {a - S, b - C, c + C, d + S, 3};
    if (from.Y == to.Y) return {a - C, b - S, c + C, d - S, 4};
    return {a - C, b + S, c + S, d - C, 5};
}

} // namespace

VertexOffsets vertexOffsets(uint16_t radius) {
    // Worked out once: every node and every street asks for them.
    static const long double cosine = std::cos(kEighthPi);
    static const long double sine = std::sin(kEighthPi);
    // With kEighthPi as pi/8, radius 20 gives C = 18 (from 18.48) and S = 8 (from 7.65).
    const long double r = radius;
    return {static_cast<int32_t>(roundHalfEven(r * cosine)),
            static_cast<int32_t>(roundHalfEven(r * sine))};
}

uint16_t nodePixelX(const Store& store, const ViewState& view, int node) {
    return scaled(store.Coord[node].X, view.Zoom);
}

uint16_t nodePixelY(const Store& store, const ViewState& view, int node) {
    return scaled(store.Coord[node].Y, view.Zoom);
}

Segment StreetSegmentEnds(const Store& store, const ViewState& view, int from, int to) {
    const Point& baseFrom = store.BaseCoord[from];
    const Point& baseTo = store.BaseCoord[to];
    // The base positions choose the layout while the centres come from Coord, so moving a node in
    // Coord shifts the ends but keeps the layout.
    const RawSegment raw = segmentByDirection(
        baseFrom, baseTo, nodePixelX(store, view, from), nodePixelY(store, view, from),
        nodePixelX(store, view, to), nodePixelY(store, view, to), vertexOffsets(view.NodeRadius));
    return {pixelCoordinate(int64_t{raw.x1}), pixelCoordinate(int64_t{raw.y1}),
            pixelCoordinate(int64_t{raw.x2}), pixelCoordinate(int64_t{raw.y2}), raw.layout};
}

} // namespace lrp
