#pragma once
// Where everything of a paper figure goes, in points: the page, the map of
// the city, the title and the legend entries. Worked out before anything is
// drawn, since the page's size must be known first.
#include "figure/figure_options.hpp"
#include "figure/figure_scene.hpp"
#include "figure/figure_surface.hpp"

#include <string>
#include <vector>

namespace lrp::figure {

// The instance's units to points: x = left + (X - minX) * scale, the same
// for y.
struct MapFrame {
    double left = 0, top = 0, scale = 1;
    double minX = 0, minY = 0;
    double width = 0, height = 0; // the map's box, padding included
    FPoint at(double x, double y) const {
        return {left + (x - minX) * scale, top + (y - minY) * scale};
    }
    FPoint at(Point coord) const { return at(coord.X, coord.Y); }
};

enum class LegendKind {
    OpenDepot,
    ClosedDepot,
    TaskNode,
    RequiredSide,
    Street,
    Sector,
    RouteCaption, // the route table's heading: text only
    Route,        // a row of the route table
};

// One text of a route row, placed on its own so that the columns align.
struct LegendCell {
    std::string text;
    FPoint baseline;
};

struct LegendEntry {
    LegendKind kind;
    int number = 0;   // route or sector number
    std::string text; // for a route row, its cells joined by blanks
    FPoint swatch;    // the symbol's left end, on the text's middle line
    FPoint baseline;
    std::vector<LegendCell> cells; // a route row's: number, depot, load, length
};

struct FigureLayout {
    double width = 0, height = 0;
    MapFrame map;
    bool hasTitle = false;
    FPoint titleBaseline;
    std::vector<LegendEntry> legend;
    double legendSize = 7; // points: smaller than usual only on a page too narrow for it
    double tableSize = 7;  // the route table's: down to 6 when that saves rows
};

// Sizes, in points, shared by the layout and the drawing.
namespace size {
inline constexpr double kMargin = 3;
inline constexpr double kStreetWidth = 0.5;
inline constexpr double kSideOffset = 1.5;
inline constexpr double kRequiredWidth = 0.9;
inline constexpr double kRouteWidth = 1.3;
inline constexpr double kSectorWidth = 3.5;
inline constexpr double kPlainNodeRadius = 0.8;
inline constexpr double kTaskRadius = 2.3;
inline constexpr double kDepotHalf = 3.2;
inline constexpr double kArrowLength = 3;
inline constexpr double kLabelSize = 6;
inline constexpr double kLegendSize = 7;
inline constexpr double kTitleSize = 9;
// Long enough for two periods of every route dash.
inline constexpr double kSwatchLength = 20;
} // namespace size

// Throws Error when the width leaves no room for the map.
FigureLayout layoutFigure(const FigureScene& scene, const FigureOptions& options,
                          const TextMeasure& measure);

// The texts of the legend and of the labels, also used by the drawing.
// A route row: "2", "D3", "1458", "3410.52" (the load and length as
// `evaluate` prints them).
std::vector<std::string> routeCells(const FigureRoute& route);
// "D3", or "D3/D7" for two depots on one node; with the node asked for,
// "D3 (45)". Empty for a node without depot.
std::string depotLabel(const FigureScene& scene, int node, bool withNode);
// What `labels` writes beside a node; empty for none.
std::string nodeLabel(const FigureScene& scene, NodeLabels labels, int node);
bool isDepotNode(const FigureScene& scene, int node);
// A depot node is open when the checker gives one of its depots a route;
// without routes, all are drawn open.
bool depotIsOpen(const FigureScene& scene, int node);

} // namespace lrp::figure
