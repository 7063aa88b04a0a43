// The routes of a solution and the sectors, drawn over the picture on screen.
#include "render/drawings.hpp"
#include "render/palettes.hpp"

namespace lrp {
namespace {

void drawLeg(Canvas& canvas, const Store& store, const ViewState& view, int32_t from, int32_t to) {
    // Any two nodes, neighbours or not, placed as the arc between them would be.
    const Segment s = StreetSegmentEnds(store, view, from, to);
    canvas.moveTo(s.x1, s.y1);
    canvas.lineTo(s.x2, s.y2);
    DrawArrowHead(canvas, s.x1, s.y1, s.x2, s.y2);
}

void drawSectorArc(Canvas& canvas, const Store& store, ViewState& view, int32_t arc) {
    const ArcRecord& record = store.Arcs[arc];
    if (!store.hasLink(record.From, record.To)) return;
    const Segment s = StreetSegmentEnds(store, view, record.From, record.To);
    canvas.setPenWidth(2);
    canvas.moveTo(s.x1, s.y1);
    canvas.lineTo(s.x2, s.y2);
    DrawArrowHead(canvas, s.x1, s.y1, s.x2, s.y2);
    PlaceArcLabel(canvas, store, view, arc, s.layout, s.x1, s.y1, s.x2, s.y2);
}

} // namespace

void DrawSolution(Canvas& canvas, const Store& store, const SolutionTables& solution,
                  const ViewState& view) {
    canvas.setPenColor(kRed);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setPenWidth(2);
    for (int32_t r = 1; r <= solution.NbRoutes; ++r) {
        canvas.setPenColor(routeColor((r - 1) % kRouteColorCount + 1));
        const auto& route = solution.Route[r];
        for (int32_t j = 1; j < solution.RouteLen[r]; ++j)
            drawLeg(canvas, store, view, route[j], route[j + 1]);
    }
}

void DrawSectors(Canvas& canvas, const Store& store, const SectorTables& sectors, ViewState& view) {
    for (int32_t k = 1; k <= sectors.NbSectors; ++k) {
        canvas.setPenStyle(PenStyle::Solid);
        canvas.setPenColor(sectorColor(k));
        for (int32_t j = 1; j <= sectors.SectorSize[k]; ++j)
            drawSectorArc(canvas, store, view, sectors.SectorArcs[k][j]);
    }
    canvas.setBrushStyle(BrushStyle::Solid);
    // A further pass over the sector arcs could write text at each arc's
    // length slot when the data labels are hidden; it would show nothing
    // (an empty text), so none is made.
}

} // namespace lrp
