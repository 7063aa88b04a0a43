// The full redraw: a new picture sized from the city, then nodes, arcs,
// optional data labels and the loaded sectors.
#include "render/drawings.hpp"
#include "render/pixel_math.hpp"

#include <string>

namespace lrp {
namespace {

inline constexpr int32_t kPictureMargin = 150;

// Scales a street length to pixels, with 50 units added before the zoom and the margin after it.
// For 400 units at zoom 0.5: 450 * 0.5 = 225, plus 150 gives 375.
int32_t pictureExtent(int32_t streetUnits, float zoom) {
    const int32_t units = checkedAdd(streetUnits, 50);
    const int32_t scaled =
        roundToInt32(static_cast<long double>(units) * static_cast<long double>(zoom));
    // Compared before the addition, since a signed overflow would be undefined behaviour.
    if (scaled > INT32_MAX - kPictureMargin) throw RangeError();
    return scaled + kPictureMargin;
}

bool isDepot(const Store& store, int node) {
    for (int j = 1; j <= store.NbDepots; ++j)
        if (store.HubRank[j] == node) return true;
    return false;
}

// Sets the brush and pen afresh for each node, because the canvas keeps whatever the previous node
// left.
void drawNode(Canvas& canvas, const Store& store, const ViewState& view, int node) {
    if (isDepot(store, node)) {
        canvas.setBrushStyle(BrushStyle::DiagCross);
        canvas.setBrushColor(kBlack);
    } else {
        canvas.setBrushStyle(BrushStyle::Solid);
        canvas.setBrushColor(kWhite);
    }
    const bool hasTask = store.NodeTask[node].Qty != 0;
    canvas.setPenColor(hasTask ? kRed : kBlack);
    canvas.setPenWidth(hasTask ? 2 : 1);
    const uint16_t x = nodePixelX(store, view, node);
    const uint16_t y = nodePixelY(store, view, node);
    DrawOctagon(canvas, x, y, view.NodeRadius);
    // Centred on the node: on a white cell, or straight on a depot's hatching.
    const std::string number = std::to_string(node);
    canvas.textOut(x - canvas.textWidth(number) / 2, y - canvas.textHeight(number) / 2, number);
}

void drawArc(Canvas& canvas, const Store& store, ViewState& view, int arc) {
    const ArcRecord& record = store.Arcs[arc];
    // An arc without a link gets no line, no arrow head and no label placement.
    if (!store.hasLink(record.From, record.To)) return;
    const Segment s = StreetSegmentEnds(store, view, record.From, record.To);
    canvas.setPenWidth(1);
    canvas.setPenColor(kBlack);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.moveTo(s.x1, s.y1);
    canvas.lineTo(s.x2, s.y2);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    DrawArrowHead(canvas, s.x1, s.y1, s.x2, s.y2);
    PlaceArcLabel(canvas, store, view, arc, s.layout, s.x1, s.y1, s.x2, s.y2);
}

} // namespace

// A new instance is measured by its block counts at 200 units a block, another source by the
// extents kept in the view. Three blocks at zoom 1 give 600 + 50 + 150 = 800 pixels.
PictureSize pictureSize(const Store& store, const ViewState& view) {
    if (view.GraphSource == InstanceSource::New)
        return {pictureExtent(store.NbBlocksX * 200, view.Zoom),
                pictureExtent(store.NbBlocksY * 200, view.Zoom)};
    return {pictureExtent(view.ExtentX, view.Zoom), pictureExtent(view.ExtentY, view.Zoom)};
}

void DrawInstance(Canvas& canvas, const Store& store, const SectorTables& sectors,
                  ViewState& view) {
    // Comes first, because pictureSize and the drawing below read view.Zoom.
    view.Zoom = parseZoomText(view.zoomText);
    const PictureSize size = pictureSize(store, view);
    // Must precede any other canvas call: a new picture may reset the pen, brush and font, as
    // PainterCanvas does. An extent out of range has thrown by now, before the canvas is touched.
    canvas.newPicture(size.width, size.height);
    canvas.setFont(view.NodeFont);
    for (int n = 1; n <= store.NbNodes; ++n)
        drawNode(canvas, store, view, n);
    // Arcs come after the nodes, so their lines lie on top where the two meet.
    for (int a = 1; a <= store.NbArcs; ++a)
        drawArc(canvas, store, view, a);
    // Still white from the last node: no depot stands on the highest number.
    canvas.setBrushStyle(BrushStyle::Solid);
    if (view.showData) DrawArcLabels(canvas, store, view);
    // The canvas as the overlays find it.
    canvas.setFontSize(kOverlayFontSize);
    // DrawSectors sets its own style, colour and width, so these pen values last when no sector is
    // drawn.
    canvas.setPenStyle(PenStyle::InsideFrame);
    canvas.setPenWidth(1);
    canvas.setPenColor(kBlue);
    if (view.sectorsShown) DrawSectors(canvas, store, sectors, view);
}

} // namespace lrp
