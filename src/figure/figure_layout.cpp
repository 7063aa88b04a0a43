#include "figure/figure_layout.hpp"

#include "model/errors.hpp"

#include <algorithm>
#include <cmath>

namespace lrp::figure {
namespace {

constexpr double kPointsPerCm = 72 / 2.54;
constexpr double kLegendGap = 5;      // between the map and the legend
constexpr double kColumnGap = 8;      // between legend columns
constexpr double kSwatchTextGap = 3;  // between a symbol and its text
constexpr double kRowSpacing = 1.45;  // legend rows, in text sizes
constexpr double kTitleSpacing = 1.5; // the title's row, in its size

struct Extent {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Extent cityExtent(const Store& store) {
    Extent e;
    for (int n = 1; n <= store.NbNodes; ++n) {
        const Point p = store.Coord[n];
        if (n == 1 || p.X < e.minX) e.minX = p.X;
        if (n == 1 || p.Y < e.minY) e.minY = p.Y;
        if (n == 1 || p.X > e.maxX) e.maxX = p.X;
        if (n == 1 || p.Y > e.maxY) e.maxY = p.Y;
    }
    return e;
}

bool labelled(const Store& store, NodeLabels labels, int node) {
    return labels == NodeLabels::All || (labels == NodeLabels::Depots && isDepotNode(store, node));
}

// The widest node label: it may stand out right of the rightmost node.
double widestLabel(const Store& store, NodeLabels labels, const TextMeasure& measure) {
    double widest = 0;
    for (int n = 1; n <= store.NbNodes; ++n)
        if (labelled(store, labels, n))
            widest = std::max(widest, measure.textWidth(std::to_string(n), {size::kLabelSize}));
    return widest;
}

MapFrame mapFrame(const FigureScene& scene, const FigureOptions& options, double width, double top,
                  const TextMeasure& measure) {
    const Extent e = cityExtent(scene.store);
    const double symbol = size::kDepotHalf + 1;
    const double labelWidth = widestLabel(scene.store, options.labels, measure);
    const double padTop = symbol + (labelWidth > 0 ? size::kLabelSize : 0);
    const double padRight = symbol + (labelWidth > 0 ? labelWidth + 1 : 0);
    const double room = width - 2 * size::kMargin - symbol - padRight;
    const double span = std::max(1, e.maxX - e.minX);
    if (room <= 0) throw Error("La largeur de la figure ne laisse pas de place au plan");
    MapFrame frame;
    frame.scale = room / span;
    frame.left = size::kMargin + symbol;
    frame.top = top + padTop;
    frame.minX = e.minX;
    frame.minY = e.minY;
    frame.width = width - 2 * size::kMargin;
    frame.height = padTop + (e.maxY - e.minY) * frame.scale + symbol;
    return frame;
}

std::vector<LegendEntry> legendEntries(const FigureScene& scene) {
    std::vector<LegendEntry> entries;
    const bool routes = !scene.routes.empty();
    entries.push_back({LegendKind::OpenDepot, 0, routes ? "open depot" : "depot", {}, {}});
    bool anyClosed = false;
    for (int j = 1; j <= scene.store.NbDepots; ++j)
        anyClosed = anyClosed || !depotIsOpen(scene, scene.store.HubRank[j]);
    if (anyClosed) entries.push_back({LegendKind::ClosedDepot, 0, "closed depot", {}, {}});
    entries.push_back({LegendKind::TaskNode, 0, "task node", {}, {}});
    entries.push_back({LegendKind::RequiredSide, 0, "required side", {}, {}});
    entries.push_back({LegendKind::Street, 0, "street", {}, {}});
    for (const FigureRoute& route : scene.routes)
        entries.push_back({LegendKind::Route, route.number, routeLegendText(route), {}, {}});
    if (scene.sectors)
        for (int k = 1; k <= scene.sectors->NbSectors; ++k)
            entries.push_back({LegendKind::Sector, k, "sector " + std::to_string(k), {}, {}});
    return entries;
}

// Equal columns, as many as the width holds; the routes and the sectors each
// start a new row. On a page too narrow for one column the text shrinks to
// fit. Returns the legend's height.
double placeLegend(std::vector<LegendEntry>& entries, double width, double top,
                   const TextMeasure& measure, double& textSize) {
    const double usable = width - 2 * size::kMargin;
    double widest = 0;
    for (const LegendEntry& e : entries)
        widest = std::max(widest, measure.textWidth(e.text, {size::kLegendSize}));
    const double fixed = size::kSwatchLength + kSwatchTextGap;
    textSize = size::kLegendSize;
    if (fixed + widest > usable) {
        textSize *= std::max(0.0, usable - fixed) / widest;
        widest = std::max(0.0, usable - fixed);
    }
    const double column = fixed + widest + kColumnGap;
    const size_t columns = std::max<size_t>(1, static_cast<size_t>((usable + kColumnGap) / column));
    const double row = std::max(textSize, size::kTaskRadius * 2) * kRowSpacing;
    size_t line = 0, place = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool startsGroup =
            i > 0 && entries[i].kind != entries[i - 1].kind &&
            (entries[i].kind == LegendKind::Route || entries[i].kind == LegendKind::Sector);
        if (place == columns || (startsGroup && place > 0)) ++line, place = 0;
        const double x = size::kMargin + static_cast<double>(place++) * column;
        const double baseline = top + static_cast<double>(line + 1) * row - 0.45 * row;
        entries[i].swatch = {x, baseline - 0.35 * textSize};
        entries[i].baseline = {x + fixed, baseline};
    }
    return entries.empty() ? 0 : static_cast<double>(line + 1) * row;
}

std::string wholeNumber(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

} // namespace

bool isDepotNode(const Store& store, int node) {
    for (int j = 1; j <= store.NbDepots; ++j)
        if (store.HubRank[j] == node) return true;
    return false;
}

bool depotIsOpen(const FigureScene& scene, int node) {
    for (const FigureRoute& route : scene.routes)
        if (!route.nodes.empty() && route.nodes.front() == node) return true;
    return scene.routes.empty();
}

std::string routeLegendText(const FigureRoute& route) {
    std::string text = "route " + std::to_string(route.number);
    if (route.load) text += ": load " + std::to_string(*route.load);
    if (route.length) text += (route.load ? ", length " : ": length ") + wholeNumber(*route.length);
    return text;
}

FigureLayout layoutFigure(const FigureScene& scene, const FigureOptions& options,
                          const TextMeasure& measure) {
    FigureLayout layout;
    layout.width = options.widthCm * kPointsPerCm;
    double top = size::kMargin;
    if (!options.title.empty()) {
        layout.hasTitle = true;
        layout.titleBaseline = {size::kMargin, top + size::kTitleSize};
        top += size::kTitleSize * kTitleSpacing;
    }
    layout.map = mapFrame(scene, options, layout.width, top, measure);
    const double legendTop = top + layout.map.height + kLegendGap;
    layout.legend = legendEntries(scene);
    const double legendHeight =
        placeLegend(layout.legend, layout.width, legendTop, measure, layout.legendSize);
    layout.height = legendTop + legendHeight + size::kMargin;
    return layout;
}

} // namespace lrp::figure
