// The data labels of the arcs: where each goes, and writing them all.
#include "render/drawings.hpp"
#include "render/pixel_math.hpp"

namespace lrp {
namespace {

// The lead text of the first slot is empty: only its separator shows.
const std::string kLeadText;

struct LabelTexts {
    std::string length, duration;
};

// Used both to measure and to draw, so the places computed by PlaceArcLabel fit the texts
// DrawArcLabels writes.
LabelTexts labelTexts(const ArcRecord& arc) {
    return {formatNoDecimals(arc.Longueur), formatNoDecimals(arc.Duree)};
}

struct TextSizes {
    int32_t W0, H0, W1, H1, W2;
};

// The slots beside the segment's midpoint (mx, my), always on the right-hand
// side of the direction of travel; false for a code that names no direction.
bool layoutLabel(uint8_t layout, int32_t mx, int32_t my, const TextSizes& t, ArcLabel& label) {
    // The names bind by position, so they must keep the order of TextSizes. The third slot needs
    // no height because nothing is placed below it.
    const auto [W0, H0, W1, H1, W2] = t;
    const auto set = [&label](int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                              int32_t y2, char sep) { label = {x0, y0, x1, y1, x2, y2, sep}; };
    // y grows downwards and each slot is a text's top-left corner. Codes 0 and 4 put the slots on
    // one line, joined by '-'; the others stack them in three rows, shifted 10 pixels per row on
    // the diagonals to follow the slope.
    switch (layout) {
    // East, so below the segment: with the midpoint at (100, 50) and W1 = 20, the length goes to
    // (100, 55) and the duration to (125, 55), the 5 extra pixels leaving room for the '-'.
    case 0:
        set(mx - W0 - 5, my + 5, mx, my + 5, mx + W1 + 5, my + 5, '-');
        break;
    case 1:
        set(mx + 15, my - H0, mx + 5, my, mx - 5, my + H1, ' ');
        break;
    case 2:
        set(mx + 5, my - H0, mx + 5, my, mx + 5, my + H1, ' ');
        break;
    case 3:
        set(mx + 5, my - H0, mx + 15, my, mx + 25, my + H1, ' ');
        break;
    case 4:
        set(mx - W0 - 5, my - 5 - H1, mx, my - 5 - H1, mx + W1 + 5, my - 5 - H1, '-');
        break;
    case 5:
        set(mx - 5 - W2, my - H0 - 5, mx - 15 - W2, my - 5, mx - 25 - W2, my + H1 - 5, ' ');
        break;
    // South, so to the left: each row subtracts its own width, and all end 5 pixels before the
    // midpoint.
    case 6:
        set(mx - W0 - 5, my - H0, mx - W1 - 5, my, mx - W2 - 5, my + H1, ' ');
        break;
    case 7:
        set(mx - 25 - W0, my - H0 - 5, mx - 15 - W0, my - 5, mx - 5 - W0, my + H1 - 5, ' ');
        break;
    default:
        // The label keeps the place it had before.
        return false;
    }
    return true;
}

} // namespace

void PlaceArcLabel(Canvas& canvas, const Store& store, ViewState& view, int32_t arc, uint8_t layout,
                   uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
    // The font must be set before measuring, and be the one DrawArcLabels writes with.
    canvas.setFont(view.DataFont);
    const int32_t mx = (int32_t{x1} + x2) / 2;
    const int32_t my = (int32_t{y1} + y2) / 2;
    const LabelTexts texts = labelTexts(store.Arcs[arc]);
    const TextSizes sizes{canvas.textWidth(kLeadText), canvas.textHeight(kLeadText),
                          canvas.textWidth(texts.length), canvas.textHeight(texts.length),
                          canvas.textWidth(texts.duration)};
    ArcLabel& label = view.ArcLabels[arc];
    layoutLabel(layout, mx, my, sizes, label);
}

void DrawArcLabels(Canvas& canvas, const Store& store, const ViewState& view) {
    canvas.setFont(view.DataFont);
    // Arcs are numbered from 1; each must have been placed by PlaceArcLabel first, with the
    // store's figures unchanged since.
    for (int a = 1; a <= store.NbArcs; ++a) {
        const ArcLabel& label = view.ArcLabels[a];
        const LabelTexts texts = labelTexts(store.Arcs[a]);
        const std::string sep(1, label.Sep);
        canvas.setFontColor(kLabelColor0);
        canvas.textOut(label.X0, label.Y0, kLeadText + sep);
        canvas.setFontColor(kLabelColor1);
        canvas.textOut(label.X1, label.Y1, texts.length + sep);
        canvas.setFontColor(kLabelColor2);
        canvas.textOut(label.X2, label.Y2, texts.duration);
    }
}

} // namespace lrp
