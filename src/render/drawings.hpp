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

struct Segment {
    uint16_t x1, y1, x2, y2;
    uint8_t layout; // LabelLayout: 0 east, 1 north-east ... 7 south-east
};

int32_t nodePixelX(const Store& store, const ViewState& view, int node);
int32_t nodePixelY(const Store& store, const ViewState& view, int node);
Segment StreetSegmentEnds(const Store& store, const ViewState& view, int from, int to);

void DrawOctagon(Canvas& canvas, uint16_t x, uint16_t y, uint16_t radius);
void DrawArrowHead(Canvas& canvas, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void PlaceArcLabel(Canvas& canvas, const Store& store, ViewState& view, int32_t arc,
                   uint8_t layout, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
void DrawArcLabels(Canvas& canvas, const Store& store, ViewState& view);

// Reads the zoom text first; a bad text throws before the picture is replaced.
void DrawInstance(Canvas& canvas, const Store& store, const SectorTables& sectors,
                  ViewState& view);
void DrawSolution(Canvas& canvas, const Store& store, const SolutionTables& solution,
                  const ViewState& view);
void DrawSectors(Canvas& canvas, const Store& store, const SectorTables& sectors,
                 ViewState& view);

} // namespace lrp
