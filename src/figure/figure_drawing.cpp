/*
 * Paints a city scene onto a surface at the places the layout has already worked out, so no text
 * is measured and no page size chosen here. The painter goes from back to front: sectors, streets,
 * required sides, routes, nodes, labels, then the title and legend, and that order of calls
 * decides what covers what. Node positions pass through the layout's map frame, and one helper
 * shifts a leg to its side of the street, so sector bands, required sides and routes line up.
 * Route looks and the table of serving routes are built once, before drawing starts, and are
 * shared by the map and its symbols.
 */
#include "figure/figure_drawing.hpp"

#include "figure/figure_palettes.hpp"
#include "figure/route_looks.hpp"

#include <cmath>
#include <map>

namespace lrp::figure {
namespace {

using namespace size;

FPoint operator+(FPoint a, FPoint b) {
    return {a.x + b.x, a.y + b.y};
}
FPoint operator*(FPoint a, double k) {
    return {a.x * k, a.y * k};
}

// The unit vector along a -> b, or nothing when the points coincide.
std::optional<FPoint> direction(FPoint a, FPoint b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // The threshold keeps a zero length out of the divisions below; callers must handle the empty
    // result.
    if (length < 1e-9) return std::nullopt;
    return FPoint{(b.x - a.x) / length, (b.y - a.y) / length};
}

// Right of the direction of travel, y growing downward: the side the window
// draws each direction on.
FPoint rightOf(FPoint unit) {
    // Travel east, (1, 0), gives (0, 1): down the page, which is the right hand of someone heading
    // east.
    return {-unit.y, unit.x};
}

// A filled arrow head pointing along `unit` with its tip at `tip`.
std::vector<FPoint> arrowHead(FPoint tip, FPoint unit, double length) {
    // The base is 0.9 of the length wide. With the tip at (10, 0), unit (1, 0) and length 3, the
    // corners are (10, 0), (7, 1.35) and (7, -1.35).
    const FPoint back = tip + unit * -length;
    const FPoint side = rightOf(unit) * (length * 0.45);
    return {tip, back + side, back + side * -1};
}

// Holds references to its four arguments, so it must not outlive them.
class FigurePainter {
public:
    FigurePainter(FigureSurface& surface, const FigureScene& scene, const FigureOptions& options,
                  const FigureLayout& layout)
        : s_(surface), scene_(scene), options_(options), layout_(layout),
          looks_(routeLooks(scene)) {
        // emplace leaves an existing key alone, so the order of scene.routes decides the colour of
        // a node that several routes list.
        for (const FigureRoute& route : scene.routes)
            for (int node : route.servedNodes)
                servedBy_.emplace(node, route.number); // the first route that claims it
    }

    void draw() {
        drawSectors();
        drawStreets();
        drawRequiredSides();
        for (const FigureRoute& route : scene_.routes)
            drawRoute(route);
        // After the routes, so that the filled symbols lie over the route lines, which run
        // untrimmed to the nodes.
        drawNodes();
        drawLabels();
        if (layout_.hasTitle) s_.text(layout_.titleBaseline, options_.title, {kTitleSize, true});
        for (const LegendEntry& entry : layout_.legend)
            drawLegendEntry(entry);
    }

private:
    FPoint at(int node) const { return layout_.map.at(scene_.node(node).x, scene_.node(node).y); }

    // The side of a -> b that travel from a to b uses, cut short by `trim` at
    // both ends; on a complete graph, the straight leg itself.
    std::optional<std::pair<FPoint, FPoint>> side(int a, int b, double trim) const {
        // With streets, a leg from (0, 0) to (20, 0) and a trim of 2.8 gives (2.8, 1.5) to (17.2,
        // 1.5). The opposite direction is shifted the other way, so the two sides lie 3 points
        // apart.
        const FPoint from = at(a), to = at(b);
        const auto unit = direction(from, to);
        if (!unit) return std::nullopt;
        const FPoint shift = rightOf(*unit) * (scene_.streets ? kSideOffset : 0);
        return std::make_pair(from + shift + *unit * trim, to + shift + *unit * -trim);
    }

    void drawSectors() {
        if (!scene_.sectors || !scene_.streets) return;
        const Store& store = *scene_.streets;
        for (int k = 1; k <= scene_.sectors->NbSectors; ++k) {
            // At 3.5 points wide and centred 1.5 from the street's axis, a band reaches from 0.25
            // across the axis to 3.25 out on its own side.
            const Stroke band{sectorColour(k), kSectorWidth};
            for (int j = 1; j <= scene_.sectors->SectorSize[k]; ++j) {
                const int arc = scene_.sectors->SectorArcs[k][j];
                // Checked before the arc number is used as an index; valid arcs run from 1 to
                // NbArcs.
                if (arc < 1 || arc > store.NbArcs) continue;
                const ArcRecord& record = store.Arcs[arc];
                if (!store.hasLink(record.From, record.To)) continue;
                if (const auto ends = side(record.From, record.To, 0))
                    s_.polyline({ends->first, ends->second}, band);
            }
        }
    }

    void drawStreets() {
        if (!scene_.streets) return;
        const Store& store = *scene_.streets;
        std::vector<std::pair<FPoint, FPoint>> streets;
        std::vector<std::vector<FPoint>> arrows;
        for (int a = 1; a <= store.NbArcs; ++a) {
            const ArcRecord& arc = store.Arcs[a];
            if (!store.hasLink(arc.From, arc.To)) continue;
            const bool twoWay = store.hasLink(arc.To, arc.From);
            // With arcs 4 -> 9 and 9 -> 4 both present, only 4 -> 9 adds a line. A one-way street
            // passes whichever way its numbers run, and it alone gets an arrow.
            if (twoWay && arc.From > arc.To) continue; // one line per street
            const FPoint from = at(arc.From), to = at(arc.To);
            streets.emplace_back(from, to);
            const auto unit = direction(from, to);
            // The tip lies half an arrow past the middle, which centres the head on the street:
            // from x = 0 to 20, it spans 8.5 to 11.5.
            if (!twoWay && unit)
                arrows.push_back(
                    arrowHead((from + to) * 0.5 + *unit * (kArrowLength / 2), *unit, kArrowLength));
        }
        s_.segments(streets, {kStreetGrey, kStreetWidth});
        s_.polygons(arrows, kStreetGrey);
    }

    void drawRequiredSides() {
        if (!scene_.streets) return;
        const Store& store = *scene_.streets;
        std::vector<std::pair<FPoint, FPoint>> sides;
        for (int a = 1; a <= store.NbArcs; ++a) {
            const ArcRecord& arc = store.Arcs[a];
            if (!store.hasLink(arc.From, arc.To) || !store.LinkRequired[arc.From][arc.To]) continue;
            // Trimmed by 2.3 + 0.5 = 2.8 points at both ends, to stop short of the task circles.
            // Unlike the streets, both directions are kept, so a street needing service on both
            // sides gets two marks.
            if (const auto ends = side(arc.From, arc.To, kTaskRadius + 0.5)) sides.push_back(*ends);
        }
        s_.segments(sides, {kRequiredSideGrey, kRequiredWidth});
    }

    Stroke routeStroke(int route) const {
        // at() throws for a route number that has no look, rather than inventing a default one.
        const RouteLook& look = looks_.at(route);
        return {look.colour, kRouteWidth, look.dash};
    }

    void drawRoute(const FigureRoute& route) {
        const Stroke stroke = routeStroke(route.number);
        // Each leg adds its two shifted ends to one running line, so at a turn the line also
        // bridges the gap between the end of one leg and the start of the next.
        std::vector<FPoint> line;
        std::vector<std::pair<FPoint, FPoint>> arrows;
        auto flush = [&] {
            if (line.size() >= 2) s_.polyline(line, stroke);
            line.clear();
        };
        for (size_t j = 0; j + 1 < route.nodes.size(); ++j) {
            const int a = route.nodes[j], b = route.nodes[j + 1];
            if (!scene_.isNode(a) || !scene_.isNode(b)) {
                flush(); // a node the city does not have: that leg is not drawn
                continue;
            }
            const auto ends = side(a, b, 0);
            // Both nodes share a position here, so the line carries on unbroken, without a flush.
            if (!ends) continue;
            line.push_back(ends->first);
            line.push_back(ends->second);
            arrows.push_back(*ends);
        }
        // Draws the last stretch, and does so before the arrow heads so that they come on top.
        flush();
        for (const auto& [from, to] : arrows) {
            const auto unit = direction(from, to);
            // Only legs longer than 12 points get an arrow. The test also guards the dereference
            // of unit, which is empty for coinciding ends.
            if (std::hypot(to.x - from.x, to.y - from.y) > 4 * kArrowLength)
                s_.polygon(
                    arrowHead((from + to) * 0.5 + *unit * (kArrowLength / 2), *unit, kArrowLength),
                    stroke.color, std::nullopt);
        }
    }

    void drawNodes() {
        std::vector<FPoint> plain;
        for (int n = 1; n <= static_cast<int>(scene_.nodes.size()); ++n) {
            const FPoint p = at(n);
            // Tested first: a depot node that also has a quantity is drawn as a depot.
            if (isDepotNode(scene_, n)) {
                drawDepot(p, depotIsOpen(scene_, n));
            } else if (scene_.node(n).quantity != 0) {
                const auto served = servedBy_.find(n);
                // A task node that no route serves stays white, as it does in a scene without
                // routes.
                drawTaskNode(p, served == servedBy_.end() ? std::nullopt
                                                          : std::optional(served->second));
            } else {
                plain.push_back(p);
            }
        }
        s_.circles(plain, kPlainNodeRadius, kPlainNodeGrey);
    }

    // Filled when open, only outlined when closed. The legend calls this too, so its symbols match
    // the map's.
    void drawDepot(FPoint p, bool open) {
        const double h = kDepotHalf;
        s_.polygon({{p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h}},
                   open ? kBlack : kWhite, Stroke{kBlack, 0.8});
    }

    void drawTaskNode(FPoint p, std::optional<int> servingRoute) {
        if (servingRoute)
            s_.circle(p, kTaskRadius, looks_.at(*servingRoute).colour, Stroke{kBlack, 0.5});
        else
            s_.circle(p, kTaskRadius, kWhite, Stroke{kBlack, 0.7});
    }

    void drawLabels() {
        for (int n = 1; n <= static_cast<int>(scene_.nodes.size()); ++n) {
            const std::string label = nodeLabel(scene_, options_.labels, n);
            if (label.empty()) continue;
            // The label starts 0.4 points beyond the symbol's corner, up and to the right.
            // mapScale in the layout counts the same 0.4 when it keeps labels on the page, so
            // change both together.
            const double reach = isDepotNode(scene_, n) ? kDepotHalf : kTaskRadius;
            const FPoint p = at(n);
            s_.text({p.x + reach + 0.4, p.y - reach - 0.4}, label, {kLabelSize});
        }
    }

    void drawLegendEntry(const LegendEntry& e) {
        // The swatch is the symbol's left end: squares and circles go at its middle, 10 points in,
        // while lines run its full 20.
        const FPoint mid = e.swatch + FPoint{kSwatchLength / 2, 0};
        const FPoint end = e.swatch + FPoint{kSwatchLength, 0};
        switch (e.kind) {
        case LegendKind::OpenDepot:
            drawDepot(mid, true);
            break;
        case LegendKind::ClosedDepot:
            drawDepot(mid, false);
            break;
        case LegendKind::TaskNode:
            drawTaskNode(mid, std::nullopt);
            break;
        case LegendKind::RequiredSide:
            s_.polyline({e.swatch, end}, {kRequiredSideGrey, kRequiredWidth});
            break;
        case LegendKind::Street:
            s_.polyline({e.swatch, end}, {kStreetGrey, kStreetWidth});
            break;
        case LegendKind::Route:
            s_.polyline({e.swatch, end}, routeStroke(e.number));
            for (const LegendCell& cell : e.cells)
                s_.text(cell.baseline, cell.text, {layout_.tableSize});
            // Returns before the shared text call below, as the entry's text is the same cells
            // joined and would be written over them.
            return;
        case LegendKind::Sector:
            s_.polyline({e.swatch, end}, {sectorColour(e.number), kSectorWidth});
            break;
        case LegendKind::RouteCaption:
            s_.text(e.baseline, e.text, {layout_.tableSize});
            // Captions have no symbol and use the table's text size, which can be smaller than the
            // legend's.
            return;
        }
        s_.text(e.baseline, e.text, {layout_.legendSize});
    }

    FigureSurface& s_;
    const FigureScene& scene_;
    const FigureOptions& options_;
    const FigureLayout& layout_;
    std::map<int, RouteLook> looks_; // route number -> its look
    std::map<int, int> servedBy_;    // task node -> route number
};

} // namespace

// The layout must have been made from this same scene and options: the title's text and the labels
// are read from the options, but their room was set aside by the layout.
void drawFigure(FigureSurface& surface, const FigureScene& scene, const FigureOptions& options,
                const FigureLayout& layout) {
    FigurePainter(surface, scene, options, layout).draw();
}

} // namespace lrp::figure
