#pragma once
// The drawings of the picture: the instance (a full redraw), and the routes
// and sectors laid over it. Each stops with RangeError at the first value out
// of range, leaving on the canvas what it drew so far.
#include "model/overlay_tables.hpp"
#include "model/store.hpp"
#include "render/canvas.hpp"
#include "render/view_state.hpp"

#include <cstdint>

namespace lrp {

// The drawn segment of a directed street and the direction of travel on the
// screen: 0 east, 1 north-east ... 7 south-east, counter-clockwise.
struct Segment {
    uint16_t x1, y1, x2, y2;
    uint8_t layout;
    bool operator==(const Segment&) const = default;
};

// Octagon vertex offsets from the centre: (+-C, +-S) and (+-S, +-C).
struct VertexOffsets {
    int32_t C, S;
};
VertexOffsets vertexOffsets(uint16_t radius);

// The node's pixel centre: (Coord + 50) x Zoom.
uint16_t nodePixelX(const Store& store, const ViewState& view, int node);
uint16_t nodePixelY(const Store& store, const ViewState& view, int node);
// Direction from the base positions, end points on the octagon vertices on
// the right-hand side of the direction of travel.
Segment StreetSegmentEnds(const Store& store, const ViewState& view, int from, int to);

void DrawOctagon(Canvas& canvas, uint16_t x, uint16_t y, uint16_t radius);
// The two barbs at (x2, y2), with the caller's pen.
void DrawArrowHead(Canvas& canvas, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Stores where the arc's label goes; draws nothing.
void PlaceArcLabel(Canvas& canvas, const Store& store, ViewState& view, int32_t arc, uint8_t layout,
                   uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
// Writes the labels of arcs 1..NbArcs at their stored places, with the caller's brush.
void DrawArcLabels(Canvas& canvas, const Store& store, const ViewState& view);

// The picture's size for the current view (Zoom already read).
struct PictureSize {
    int32_t width, height;
};
PictureSize pictureSize(const Store& store, const ViewState& view);

// Reads the zoom text first; a bad text throws before the picture is replaced.
void DrawInstance(Canvas& canvas, const Store& store, const SectorTables& sectors, ViewState& view);
void DrawSolution(Canvas& canvas, const Store& store, const SolutionTables& solution,
                  const ViewState& view);
void DrawSectors(Canvas& canvas, const Store& store, const SectorTables& sectors, ViewState& view);

} // namespace lrp
