// The paper figure as a recording surface sees it: page and map, which side
// routes and required sides run on, served and passed nodes, depots, labels
// and the legend.
#include "figure/figure_drawing.hpp"
#include "figure/figure_palettes.hpp"
#include "figure/route_looks.hpp"
#include "figure_city.hpp"
#include "recording_surface.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace lrp::figure {
namespace {

using test::FigureCity;
using test::RecordingSurface;

using test::draw;
using test::Drawn;

// The lines drawn in a route's look: on the map, then its legend swatch.
std::vector<test::RecordedPolyline> routeLines(const Drawn& drawn, const FigureScene& scene,
                                               int route) {
    const RouteLook look = routeLooks(scene).at(route);
    return drawn.surface.linesWith(look.colour, look.dash);
}

bool inside(FPoint p, const FigureLayout& layout) {
    return p.x >= 0 && p.y >= 0 && p.x <= layout.width && p.y <= layout.height;
}

TEST(PaperFigure, PageHasThePrintedWidthAndHoldsEverything) {
    const FigureCity city;
    for (const double cm : {3.0, 8.0, 16.0}) {
        for (const bool titled : {false, true}) {
            FigureOptions options;
            options.widthCm = cm;
            options.labels = NodeLabels::All;
            if (titled) options.title = "A title";
            const Drawn drawn = draw(city.scene(), options);
            EXPECT_NEAR(drawn.layout.width, cm / 2.54 * 72, 1e-9);
            for (const auto& line : drawn.surface.polylines)
                for (FPoint p : line.points)
                    EXPECT_TRUE(inside(p, drawn.layout)) << cm << " cm";
            for (const auto& text : drawn.surface.texts) {
                EXPECT_TRUE(inside(text.baseline, drawn.layout)) << text.text;
                const double right =
                    text.baseline.x + drawn.surface.textWidth(text.text, text.style);
                EXPECT_LE(right, drawn.layout.width) << text.text << " at " << cm << " cm";
            }
            // The margin is tight: the map spans the page but for it.
            const FPoint east = drawn.layout.map.at({400, 0});
            EXPECT_GT(east.x, drawn.layout.width - 20) << cm << " cm";
            EXPECT_EQ(drawn.surface.textReading("A title") != nullptr, titled);
        }
    }
}

// A height limit shrinks the map of a tall city to the page, exactly, and
// keeps everything on it; a page that fits already is left as it was.
TEST(PaperFigure, HeightLimitShrinksTheMapToThePage) {
    const FigureCity city;
    const Drawn free = draw(city.scene());
    const double freeCm = free.layout.height / 72 * 2.54;
    struct Case {
        double limitCm;
        bool shrinks;
    };
    for (const Case c : {Case{freeCm + 0.01, false}, Case{freeCm, false}, Case{freeCm - 1, true}}) {
        FigureOptions options;
        options.maxHeightCm = c.limitCm;
        const Drawn drawn = draw(city.scene(), options);
        if (!c.shrinks) {
            EXPECT_EQ(drawn.layout.height, free.layout.height) << c.limitCm;
            EXPECT_EQ(drawn.layout.map.scale, free.layout.map.scale) << c.limitCm;
            continue;
        }
        EXPECT_NEAR(drawn.layout.height, c.limitCm / 2.54 * 72, 1e-6);
        EXPECT_LT(drawn.layout.map.scale, free.layout.map.scale);
        EXPECT_EQ(drawn.layout.width, free.layout.width); // the legend keeps its width
        for (const auto& line : drawn.surface.polylines)
            for (FPoint p : line.points)
                EXPECT_TRUE(inside(p, drawn.layout));
        // The narrower map stands in the middle of the page.
        const double west = drawn.layout.map.at({0, 0}).x, east = drawn.layout.map.at({400, 0}).x;
        EXPECT_NEAR(west, drawn.layout.width - east, 1e-6);
    }
}

TEST(PaperFigure, RoutesAndRequiredSidesRunOnTheRightOfTheirWay) {
    const FigureCity city;
    const Drawn drawn = draw(city.scene());
    const MapFrame& map = drawn.layout.map;
    // Route 1 leaves node 2 westward (to node 1): right of west is up (north).
    const auto route1 = routeLines(drawn, city.scene(), 1);
    ASSERT_EQ(route1.size(), 2u); // the polyline and its legend swatch
    const FPoint start = route1[0].points[0];
    EXPECT_NEAR(start.x, map.at({200, 0}).x, 1e-9);
    EXPECT_NEAR(start.y, map.at({200, 0}).y - size::kSideOffset, 1e-9);
    // Route 2 drives 3 -> 6 and back: both sides of the street, apart.
    const auto route2 = routeLines(drawn, city.scene(), 2);
    const auto& p = route2[0].points; // 2-3, 3-6, 6-3, 3-2: two points per leg
    EXPECT_NEAR(p[2].x - p[4].x, -2 * size::kSideOffset, 1e-9); // down on the west side...
    // The one required side, 1 -> 4 (southward: its right is west), and its legend swatch.
    const auto required = drawn.surface.linesIn(kRequiredSideGrey);
    ASSERT_EQ(required.size(), 2u);
    EXPECT_NEAR(required[0].points[0].x, map.at({0, 0}).x - size::kSideOffset, 1e-9);
    EXPECT_GT(required[0].points[1].y, required[0].points[0].y);
}

// Circles at a node's place on the map, the legend's aside.
std::vector<test::RecordedShape> shapesAt(const Drawn& drawn, Point coord) {
    const FPoint at = drawn.layout.map.at(coord);
    std::vector<test::RecordedShape> found;
    for (const auto& shape : drawn.surface.shapes)
        if (shape.points.size() == 1 && std::abs(shape.points[0].x - at.x) < 1e-9 &&
            std::abs(shape.points[0].y - at.y) < 1e-9)
            found.push_back(shape);
    return found;
}

TEST(PaperFigure, ServedNodesTakeTheServingRoutesColourAndPassedNodesDoNot) {
    const FigureCity city;
    const auto looks = routeLooks(city.scene());
    const Rgb colour1 = looks.at(1).colour, colour2 = looks.at(2).colour;
    ASSERT_NE(colour1, colour2); // routes of two depots
    struct Case {
        const char* name;
        std::vector<int> servedByRoute1, servedByRoute2;
        std::optional<Rgb> node4, node6; // fill; nullopt: white, unserved
    };
    const std::vector<Case> cases = {
        {"each serves its own", {4}, {6}, colour1, colour2},
        // Route 1 drives through node 4 only; route 2 never goes there.
        {"route 2 serves a node it does not visit", {}, {4, 6}, colour2, colour2},
        {"nobody serves", {}, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto routes = city.routes();
        routes[0].servedNodes = c.servedByRoute1;
        routes[1].servedNodes = c.servedByRoute2;
        const Drawn drawn = draw(test::sceneWith(*city.city.store, routes));
        for (auto [coord, expected] :
             {std::pair{Point{0, 200}, c.node4}, std::pair{Point{400, 200}, c.node6}}) {
            const auto shapes = shapesAt(drawn, coord);
            ASSERT_EQ(shapes.size(), 1u) << c.name;
            EXPECT_EQ(shapes[0].radius, size::kTaskRadius) << c.name;
            EXPECT_EQ(shapes[0].fill, expected.value_or(kWhite)) << c.name;
        }
        // Node 5 is passed through by route 1 and has no task: a plain dot.
        EXPECT_EQ(shapesAt(drawn, {200, 200})[0].radius, size::kPlainNodeRadius) << c.name;
    }
}

// The texts of the route table, row by row as a reader takes them in:
// cells on one baseline, left to right.
std::vector<std::string> routeRows(const Drawn& drawn) {
    std::vector<std::string> rows;
    for (const LegendEntry& e : drawn.layout.legend) {
        if (e.kind != LegendKind::Route) continue;
        std::string row;
        for (const LegendCell& cell : e.cells) {
            EXPECT_EQ(cell.baseline.y, e.baseline.y) << e.text;
            row += (row.empty() ? "" : " ") + cell.text;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PaperFigure, LegendNamesEverySymbolAndEveryRouteWithItsDepot) {
    const FigureCity city;
    struct Case {
        const char* name;
        std::vector<FigureRoute> routes;
        std::vector<std::string> present, absent;
        std::vector<std::string> rows;
    };
    // Route 3 of depot 1 comes before route 2 of depot 2: a depot's routes stand together.
    auto threeRoutes = city.routes();
    threeRoutes.push_back({3, 1, {2, 5, 2}, {}, 0, 400.5});
    // A route the checker gives no depot: the depots on node 2 stay closed.
    const std::vector<FigureRoute> noDepot = {{1, 0, {5, 4, 5}, {4}, 30, 400}};
    const std::string caption = "route, depot, load, length:";
    const std::vector<Case> cases = {
        {"no routes",
         {},
         {"depot", "task node", "required side", "street"},
         {"open depot", "closed depot", caption},
         {}},
        {"routes of two depots",
         threeRoutes,
         {"open depot", "task node", "required side", caption},
         {"depot", "closed depot"},
         {"1 D1 30 800.00", "3 D1 0 400.50", "2 D2 50 800.00"}},
        {"a route without depot", noDepot, {"closed depot"}, {"depot"}, {"1 - 30 400.00"}},
    };
    for (const Case& c : cases) {
        const Drawn drawn = draw(test::sceneWith(*city.city.store, c.routes));
        for (const auto& text : c.present)
            EXPECT_NE(drawn.surface.textReading(text), nullptr) << c.name << ": " << text;
        for (const auto& text : c.absent)
            EXPECT_EQ(drawn.surface.textReading(text), nullptr) << c.name << ": " << text;
        EXPECT_EQ(routeRows(drawn), c.rows) << c.name;
        // Legend rows lie below the map.
        for (const LegendEntry& e : drawn.layout.legend)
            EXPECT_GT(e.baseline.y, drawn.layout.map.top + drawn.layout.map.height) << e.text;
    }
}

TEST(PaperFigure, RouteTableFillsColumnsDownThenAcrossWithAlignedNumbers) {
    const FigureCity city;
    std::vector<FigureRoute> routes;
    for (int r = 1; r <= 43; ++r)
        routes.push_back({r, 1 + (r - 1) / 4, {2, 5, 2}, {}, r * 37, r * 123.4});
    FigureOptions options;
    const Drawn drawn = draw(test::sceneWith(*city.city.store, routes), options);
    std::vector<const LegendEntry*> rows;
    for (const LegendEntry& e : drawn.layout.legend)
        if (e.kind == LegendKind::Route) rows.push_back(&e);
    ASSERT_EQ(rows.size(), 43u);
    // Several columns, each filled before the next; every row inside the page.
    EXPECT_GT(rows.back()->swatch.x, rows.front()->swatch.x);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const bool sameColumn = rows[i]->swatch.x == rows[i - 1]->swatch.x;
        EXPECT_TRUE(sameColumn ? rows[i]->baseline.y > rows[i - 1]->baseline.y
                               : rows[i]->swatch.x > rows[i - 1]->swatch.x)
            << rows[i]->text;
    }
    // The loads and lengths of one column end at one x, as in a table.
    const auto rightEnd = [&](const LegendEntry& e, std::size_t cell) {
        return e.cells[cell].baseline.x +
               drawn.surface.textWidth(e.cells[cell].text, {drawn.layout.tableSize});
    };
    EXPECT_NEAR(rightEnd(*rows[0], 3), rightEnd(*rows[1], 3), 1e-9);
    EXPECT_NEAR(rightEnd(*rows[0], 2), rightEnd(*rows[8], 2), 1e-9);
    EXPECT_LE(rightEnd(*rows.back(), 3), drawn.layout.width - size::kMargin + 1e-9);
}

TEST(PaperFigure, LabelsShowTheNodesAskedFor) {
    const FigureCity city;
    // Depots by their depot number (two stand on node 2), the node only when all are asked.
    const std::vector<std::pair<NodeLabels, std::set<std::string>>> cases = {
        {NodeLabels::None, {}},
        {NodeLabels::Depots, {"D1/D2"}},
        {NodeLabels::All, {"1", "D1/D2 (2)", "3", "4", "5", "6"}},
    };
    for (const auto& [labels, expected] : cases) {
        FigureOptions options;
        options.labels = labels;
        const Drawn drawn = draw(city.scene(), options);
        std::set<std::string> numbers;
        for (const auto& t : drawn.surface.texts)
            if (t.style.size == size::kLabelSize) numbers.insert(t.text);
        EXPECT_EQ(numbers, expected);
    }
}

TEST(PaperFigure, LegsThroughNodesTheCityLacksAreLeftOut) {
    const FigureCity city;
    auto routes = city.routes();
    routes[0].nodes = {2, 1, 442, 4, 5, 0, 2};
    const FigureScene scene = test::sceneWith(*city.city.store, routes);
    const Drawn drawn = draw(scene);
    const auto route1 = routeLines(drawn, scene, 1);
    ASSERT_EQ(route1.size(), 2u + 1); // 2-1 and 4-5 apart, and the legend swatch
    EXPECT_EQ(route1[0].points.size(), 2u);
    EXPECT_EQ(route1[1].points.size(), 2u);
}

// Depots on a line 100 apart, one route each, plus `extra` more routes of depot 1.
struct DepotLine {
    lrp::test::TestCity city;
    std::vector<FigureRoute> routes;
    DepotLine(int depots, int extra) {
        for (int n = 1; n <= depots; ++n) {
            city.node(n, {100 * (n - 1), 0});
            city.store->HubRank[n] = static_cast<uint16_t>(n);
            routes.push_back({n, n, {n, n}, {}, 0, 0});
        }
        city.store->NbDepots = static_cast<uint16_t>(depots);
        for (int k = 0; k < extra; ++k)
            routes.push_back({depots + 1 + k, 1, {1, 1}, {}, 0, 0});
    }
    FigureScene scene() const { return test::sceneWith(*city.store, routes); }
};

TEST(RouteLooks, ADepotsRoutesShareItsHueAndLookApart) {
    const DepotLine line(2, 11); // depot 1 has 12 routes
    const auto looks = routeLooks(line.scene());
    std::set<std::tuple<int, int, int, int>> depot1;
    for (const FigureRoute& route : line.routes) {
        const RouteLook& look = looks.at(route.number);
        EXPECT_NE(look.colour, kWhite);
        for (int k = 1; k <= kSectorPaletteSize; ++k)
            EXPECT_NE(look.colour, sectorColour(k)) << "route " << route.number;
        if (route.depot == 1)
            depot1.insert(
                {look.colour.r, look.colour.g, look.colour.b, static_cast<int>(look.dash)});
    }
    EXPECT_EQ(depot1.size(), 12u);
    // Its first routes keep the depot's hue exactly and differ by dash alone.
    EXPECT_EQ(looks.at(1).colour, hue(0));
    EXPECT_EQ(looks.at(3).colour, hue(0));
    EXPECT_NE(looks.at(3).dash, looks.at(1).dash);
    EXPECT_EQ(looks.at(2).colour, hue(1));
}

TEST(RouteLooks, DepotsTakeFreeHuesThenTheOneHeldFarthestAway) {
    const DepotLine line(kHuePaletteSize + 1, 0);
    const auto looks = routeLooks(line.scene());
    for (int d = 1; d <= kHuePaletteSize; ++d)
        EXPECT_EQ(looks.at(d).colour, hue(d - 1)) << "depot " << d;
    // The last depot stands next to the ninth: it takes the first depot's hue,
    // the one held farthest from it.
    EXPECT_EQ(looks.at(kHuePaletteSize + 1).colour, hue(0));
}

} // namespace
} // namespace lrp::figure
