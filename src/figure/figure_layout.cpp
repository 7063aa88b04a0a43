#include "figure/figure_layout.hpp"

#include "files/text_format.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lrp::figure {
namespace {

constexpr double kPointsPerCm = 72 / 2.54;
constexpr double kLegendGap = 5;      // between the map and the legend
constexpr double kColumnGap = 8;      // between legend columns
constexpr double kCellGap = 4;        // between the cells of a route row
constexpr double kSwatchTextGap = 3;  // between a symbol and its text
constexpr double kRowSpacing = 1.45;  // legend rows, in text sizes
constexpr double kTitleSpacing = 1.5; // the title's row, in its size
constexpr std::size_t kRouteCells = 4;

struct Extent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Extent mapExtent(const FigureScene& scene) {
    Extent e;
    for (std::size_t n = 0; n < scene.nodes.size(); ++n) {
        const MapNode& p = scene.nodes[n];
        if (n == 0 || p.x < e.minX) e.minX = p.x;
        if (n == 0 || p.y < e.minY) e.minY = p.y;
        if (n == 0 || p.x > e.maxX) e.maxX = p.x;
        if (n == 0 || p.y > e.maxY) e.maxY = p.y;
    }
    return e;
}

// The largest scale at which every node's symbol and label stay on the page:
// a label may stand out right of its node, so a long one near the east edge
// narrows the map, one in the middle does not.
double mapScale(const FigureScene& scene, NodeLabels labels, double room, double minX, double span,
                const TextMeasure& measure) {
    double scale = room / span;
    for (int n = 1; n <= static_cast<int>(scene.nodes.size()); ++n) {
        const std::string label = nodeLabel(scene, labels, n);
        if (label.empty()) continue;
        // The label starts right of the node's symbol and ends 1 point before the margin.
        const double reach =
            size::kDepotHalf + 0.4 + measure.textWidth(label, {size::kLabelSize}) + 1;
        const double offset = scene.node(n).x - minX;
        const double fits = (room + size::kDepotHalf + 1 - reach) / std::max(offset, 1e-9);
        if (reach > room + size::kDepotHalf + 1)
            throw withEnglish(Error("La largeur de la figure ne laisse pas de place au plan"),
                              "the figure is too narrow to leave room for the map");
        scale = std::min(scale, fits);
    }
    return scale;
}

bool anyLabel(const FigureScene& scene, NodeLabels labels) {
    for (int n = 1; n <= static_cast<int>(scene.nodes.size()); ++n)
        if (!nodeLabel(scene, labels, n).empty()) return true;
    return false;
}

// `mostScale` bounds the scale, for a page of limited height; the map is
// then centred across the page.
MapFrame mapFrame(const FigureScene& scene, const FigureOptions& options, double width, double top,
                  const TextMeasure& measure, double mostScale) {
    const Extent e = mapExtent(scene);
    const double symbol = size::kDepotHalf + 1;
    const double padTop = symbol + (anyLabel(scene, options.labels) ? size::kLabelSize : 0);
    // From the westmost node's centre to the eastmost one's.
    const double room = width - 2 * size::kMargin - 2 * symbol;
    const double span = std::max(1.0, e.maxX - e.minX);
    if (room <= 0)
        throw withEnglish(Error("La largeur de la figure ne laisse pas de place au plan"),
                          "the figure is too narrow to leave room for the map");
    MapFrame frame;
    frame.scale = mapScale(scene, options.labels, room, e.minX, span, measure);
    frame.left = size::kMargin + symbol;
    if (mostScale < frame.scale) {
        frame.left += (room - span * mostScale) / 2;
        frame.scale = mostScale;
    }
    frame.top = top + padTop;
    frame.minX = e.minX;
    frame.minY = e.minY;
    frame.width = width - 2 * size::kMargin;
    frame.height = padTop + (e.maxY - e.minY) * frame.scale + symbol;
    return frame;
}

// The key: what each symbol of the map means, then the sectors.
std::vector<LegendEntry> keyEntries(const FigureScene& scene) {
    std::vector<LegendEntry> entries;
    const bool routes = !scene.routes.empty();
    entries.push_back({LegendKind::OpenDepot, 0, routes ? "open depot" : "depot", {}, {}, {}});
    bool anyClosed = false;
    for (const int node : scene.depotNodes)
        anyClosed = anyClosed || !depotIsOpen(scene, node);
    if (anyClosed) entries.push_back({LegendKind::ClosedDepot, 0, "closed depot", {}, {}, {}});
    if (!scene.streets) {
        entries.push_back({LegendKind::TaskNode, 0, "customer", {}, {}, {}});
        return entries;
    }
    entries.push_back({LegendKind::TaskNode, 0, "task node", {}, {}, {}});
    entries.push_back({LegendKind::RequiredSide, 0, "required side", {}, {}, {}});
    entries.push_back({LegendKind::Street, 0, "street", {}, {}, {}});
    if (scene.sectors)
        for (int k = 1; k <= scene.sectors->NbSectors; ++k)
            entries.push_back({LegendKind::Sector, k, "sector " + std::to_string(k), {}, {}, {}});
    return entries;
}

// The route table's rows, a depot's routes together (routes without a
// depot last), each depot's in number order.
std::vector<LegendEntry> routeRows(const FigureScene& scene) {
    std::vector<const FigureRoute*> routes;
    for (const FigureRoute& route : scene.routes)
        routes.push_back(&route);
    const auto key = [](const FigureRoute* r) {
        return std::pair(r->depot > 0 ? r->depot : std::numeric_limits<int>::max(), r->number);
    };
    std::stable_sort(routes.begin(), routes.end(),
                     [&](const FigureRoute* a, const FigureRoute* b) { return key(a) < key(b); });
    std::vector<LegendEntry> rows;
    for (const FigureRoute* route : routes) {
        LegendEntry row{LegendKind::Route, route->number, {}, {}, {}, {}};
        for (const std::string& cell : routeCells(*route)) {
            row.text += (row.text.empty() ? "" : " ") + cell;
            row.cells.push_back({cell, {}});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

double widestText(const std::vector<LegendEntry>& entries, const TextMeasure& measure,
                  double textSize) {
    double widest = 0;
    for (const LegendEntry& e : entries)
        widest = std::max(widest, measure.textWidth(e.text, {textSize}));
    return widest;
}

using CellWidths = std::array<double, kRouteCells>;

CellWidths cellWidths(const std::vector<LegendEntry>& rows, const TextMeasure& measure,
                      double textSize) {
    CellWidths widths{};
    for (const LegendEntry& row : rows)
        for (std::size_t c = 0; c < row.cells.size() && c < kRouteCells; ++c)
            widths[c] = std::max(widths[c], measure.textWidth(row.cells[c].text, {textSize}));
    return widths;
}

double rowWidth(const CellWidths& widths) {
    double sum = 0;
    for (const double w : widths)
        sum += w;
    return sum + kCellGap * (kRouteCells - 1);
}

double rowHeight(double textSize) {
    return std::max(textSize, size::kTaskRadius * 2) * kRowSpacing;
}

std::size_t tableColumns(const std::vector<LegendEntry>& rows, double usable, double textSize,
                         const TextMeasure& measure) {
    const double column = size::kSwatchLength + kSwatchTextGap +
                          rowWidth(cellWidths(rows, measure, textSize)) + kColumnGap;
    return std::max<size_t>(1, static_cast<size_t>((usable + kColumnGap) / column));
}

void placeRow(LegendEntry& entry, double x, double top, std::size_t line, double textSize) {
    const double row = rowHeight(textSize);
    const double baseline = top + static_cast<double>(line + 1) * row - 0.45 * row;
    entry.swatch = {x, baseline - 0.35 * textSize};
    entry.baseline = {x + size::kSwatchLength + kSwatchTextGap, baseline};
}

// Equal columns, as many as the width holds; the sectors start a new row.
// Returns the height taken.
double placeKey(std::vector<LegendEntry>& entries, double usable, double top, double textSize,
                const TextMeasure& measure) {
    const double fixed = size::kSwatchLength + kSwatchTextGap;
    const double column = fixed + widestText(entries, measure, textSize) + kColumnGap;
    const size_t columns = std::max<size_t>(1, static_cast<size_t>((usable + kColumnGap) / column));
    size_t line = 0, place = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool startsSectors = i > 0 && entries[i].kind == LegendKind::Sector &&
                                   entries[i - 1].kind != LegendKind::Sector;
        if (place == columns || (startsSectors && place > 0)) ++line, place = 0;
        placeRow(entries[i], size::kMargin + static_cast<double>(place++) * column, top, line,
                 textSize);
    }
    return entries.empty() ? 0 : static_cast<double>(line + 1) * rowHeight(textSize);
}

// The caption, then the rows down each column and on to the next, the
// numbers right-aligned in their cells. Returns the height taken.
double placeRouteTable(LegendEntry& caption, std::vector<LegendEntry>& rows, double usable,
                       double top, double textSize, const TextMeasure& measure) {
    placeRow(caption, size::kMargin, top, 0, textSize);
    caption.baseline.x = size::kMargin;
    const CellWidths widths = cellWidths(rows, measure, textSize);
    const double column = size::kSwatchLength + kSwatchTextGap + rowWidth(widths) + kColumnGap;
    const size_t columns = tableColumns(rows, usable, textSize, measure);
    const size_t perColumn = (rows.size() + columns - 1) / columns;
    for (size_t i = 0; i < rows.size(); ++i) {
        LegendEntry& row = rows[i];
        placeRow(row, size::kMargin + static_cast<double>(i / perColumn) * column, top,
                 1 + i % perColumn, textSize);
        double x = row.baseline.x;
        for (std::size_t c = 0; c < row.cells.size() && c < kRouteCells; ++c) {
            const double width = measure.textWidth(row.cells[c].text, {textSize});
            // The depot (second cell) reads from the left; numbers from the right.
            const double shift = c == 1 ? 0 : widths[c] - width;
            row.cells[c].baseline = {x + shift, row.baseline.y};
            x += widths[c] + kCellGap;
        }
    }
    return static_cast<double>(1 + perColumn) * rowHeight(textSize);
}

// The legend's text size: 7 points unless the page is too narrow for one
// column of the key or of the route table.
double legendTextSize(const std::vector<LegendEntry>& key, const std::vector<LegendEntry>& rows,
                      const LegendEntry& caption, double usable, const TextMeasure& measure) {
    const double fixed = size::kSwatchLength + kSwatchTextGap;
    const double size = size::kLegendSize;
    double widest =
        std::max(widestText(key, measure, size), rowWidth(cellWidths(rows, measure, size)));
    widest = std::max(widest, measure.textWidth(caption.text, {size}) - fixed);
    if (fixed + widest <= usable) return size;
    return size * std::max(0.0, usable - fixed) / widest;
}

// Many routes make a long table: a smaller text, down to 6 points, is taken
// when the extra columns it makes room for save rows.
double tableTextSize(const std::vector<LegendEntry>& rows, double usable, double legendSize,
                     const TextMeasure& measure) {
    const auto lines = [&](double textSize) {
        const std::size_t columns = tableColumns(rows, usable, textSize, measure);
        return (rows.size() + columns - 1) / columns;
    };
    double best = legendSize;
    for (double textSize = legendSize - 0.5; textSize >= 6 - 1e-9; textSize -= 0.5)
        if (lines(textSize) < lines(best)) best = textSize;
    return best;
}

} // namespace

bool isDepotNode(const FigureScene& scene, int node) {
    for (const int depotNode : scene.depotNodes)
        if (depotNode == node) return true;
    return false;
}

bool depotIsOpen(const FigureScene& scene, int node) {
    for (const FigureRoute& route : scene.routes)
        if (route.depot >= 1 && route.depot <= scene.depotCount() &&
            scene.depotNodes[static_cast<std::size_t>(route.depot - 1)] == node)
            return true;
    return scene.routes.empty();
}

std::vector<std::string> routeCells(const FigureRoute& route) {
    // Appended, not "D" + text: GCC 12 warns falsely on a literal plus a temporary.
    std::string depot = route.depot > 0 ? "D" : "-";
    if (route.depot > 0) depot += std::to_string(route.depot);
    return {std::to_string(route.number), depot, std::to_string(route.load),
            formatReal2(route.length)};
}

std::string depotLabel(const FigureScene& scene, int node, bool withNode) {
    std::string text;
    for (int j = 1; j <= scene.depotCount(); ++j)
        if (scene.depotNodes[static_cast<std::size_t>(j - 1)] == node) {
            text += text.empty() ? "D" : "/D";
            text += std::to_string(j);
        }
    if (!text.empty() && withNode) {
        text += " (";
        text += std::to_string(node);
        text += ")";
    }
    return text;
}

std::string nodeLabel(const FigureScene& scene, NodeLabels labels, int node) {
    if (labels == NodeLabels::None) return {};
    const std::string depots = depotLabel(scene, node, labels == NodeLabels::All);
    if (!depots.empty() || labels == NodeLabels::Depots) return depots;
    return std::to_string(node);
}

namespace {

FigureLayout layoutAtScale(const FigureScene& scene, const FigureOptions& options,
                           const TextMeasure& measure, double mostScale) {
    FigureLayout layout;
    layout.width = options.widthCm * kPointsPerCm;
    double top = size::kMargin;
    if (!options.title.empty()) {
        layout.hasTitle = true;
        layout.titleBaseline = {size::kMargin, top + size::kTitleSize};
        top += size::kTitleSize * kTitleSpacing;
    }
    layout.map = mapFrame(scene, options, layout.width, top, measure, mostScale);
    const double usable = layout.width - 2 * size::kMargin;
    double legendTop = top + layout.map.height + kLegendGap;

    std::vector<LegendEntry> key = keyEntries(scene);
    std::vector<LegendEntry> rows = routeRows(scene);
    LegendEntry caption{LegendKind::RouteCaption, 0, "route, depot, load, length:", {}, {}, {}};
    const double textSize = legendTextSize(key, rows, caption, usable, measure);
    layout.legendSize = textSize;
    legendTop += placeKey(key, usable, legendTop, textSize, measure);
    layout.legend = std::move(key);
    if (!rows.empty()) {
        layout.tableSize = tableTextSize(rows, usable, textSize, measure);
        legendTop += placeRouteTable(caption, rows, usable, legendTop, layout.tableSize, measure);
        layout.legend.push_back(std::move(caption));
        for (LegendEntry& row : rows)
            layout.legend.push_back(std::move(row));
    }
    if (!scene.costLine.empty()) {
        // The whole sum where it fits the page, else the total alone.
        std::string text = scene.costLine;
        if (measure.textWidth(text, {layout.tableSize}) > usable)
            text = text.substr(0, text.find(" ="));
        LegendEntry cost{LegendKind::RouteCaption, 0, text, {}, {}, {}};
        placeRow(cost, size::kMargin, legendTop, 0, layout.tableSize);
        cost.baseline.x = size::kMargin;
        legendTop += rowHeight(layout.tableSize);
        layout.legend.push_back(std::move(cost));
    }
    layout.height = legendTop + size::kMargin;
    return layout;
}

// The map at most a twentieth of its width-filling scale: smaller, it would
// be unreadable, and the page outgrows the limit instead.
constexpr double kLeastMapShare = 0.05;

} // namespace

FigureLayout layoutFigure(const FigureScene& scene, const FigureOptions& options,
                          const TextMeasure& measure) {
    const double unbounded = std::numeric_limits<double>::infinity();
    FigureLayout layout = layoutAtScale(scene, options, measure, unbounded);
    const double most = options.maxHeightCm * kPointsPerCm;
    const Extent e = mapExtent(scene);
    if (options.maxHeightCm <= 0 || layout.height <= most || e.maxY == e.minY) return layout;
    // Only the map's height depends on the scale: shrink it by the excess.
    const double scale = layout.map.scale - (layout.height - most) / (e.maxY - e.minY);
    return layoutAtScale(scene, options, measure,
                         std::max(scale, layout.map.scale * kLeastMapShare));
}

} // namespace lrp::figure
