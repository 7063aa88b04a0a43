// The paper figure as a recording surface sees it: page and map, which side
// routes and required sides run on, served and passed nodes, depots, labels
// and the legend.
#include "figure/figure_drawing.hpp"
#include "figure/figure_palettes.hpp"
#include "figure_city.hpp"
#include "recording_surface.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace lrp::figure {
namespace {

using test::FigureCity;
using test::RecordingSurface;

struct Drawn {
    FigureLayout layout;
    RecordingSurface surface;
};

Drawn draw(const FigureScene& scene, const FigureOptions& options = {}) {
    Drawn drawn;
    drawn.layout = layoutFigure(scene, options, drawn.surface);
    drawFigure(drawn.surface, scene, options, drawn.layout);
    return drawn;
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

TEST(PaperFigure, RoutesAndRequiredSidesRunOnTheRightOfTheirWay) {
    const FigureCity city;
    const Drawn drawn = draw(city.scene());
    const MapFrame& map = drawn.layout.map;
    // Route 1 leaves node 2 westward (to node 1): right of west is up (north).
    const auto route1 = drawn.surface.linesIn(routeColour(1));
    ASSERT_EQ(route1.size(), 2u); // the polyline and its legend swatch
    const FPoint start = route1[0].points[0];
    EXPECT_NEAR(start.x, map.at({200, 0}).x, 1e-9);
    EXPECT_NEAR(start.y, map.at({200, 0}).y - size::kSideOffset, 1e-9);
    // Route 2 drives 3 -> 6 and back: both sides of the street, apart.
    const auto route2 = drawn.surface.linesIn(routeColour(2));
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
    struct Case {
        const char* name;
        std::vector<int> servedByRoute1, servedByRoute2;
        std::optional<Rgb> node4, node6; // fill; nullopt: white, unserved
    };
    const std::vector<Case> cases = {
        {"each serves its own", {4}, {6}, routeColour(1), routeColour(2)},
        // Route 1 drives through node 4 only; route 2 never goes there.
        {"route 2 serves a node it does not visit", {}, {4, 6}, routeColour(2), routeColour(2)},
        {"nobody serves", {}, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto routes = city.routes();
        routes[0].servedNodes = c.servedByRoute1;
        routes[1].servedNodes = c.servedByRoute2;
        const Drawn drawn = draw({*city.city.store, routes, nullptr});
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

TEST(PaperFigure, LegendNamesEverySymbolAndEveryRoute) {
    const FigureCity city;
    struct Case {
        const char* name;
        std::vector<FigureRoute> routes;
        std::vector<std::string> present, absent;
    };
    auto unevaluated = city.routes();
    for (auto& r : unevaluated)
        r.load.reset(), r.length.reset();
    // A route from node 5 as if a depot stood there: the depot on node 2 is closed.
    std::vector<FigureRoute> withSecondDepot = {{1, {5, 4, 5}, {4}, 30, 400}};
    const std::vector<Case> cases = {
        {"no routes",
         {},
         {"depot", "task node", "required side", "street"},
         {"open depot", "closed depot", "route 1"}},
        {"evaluated routes",
         city.routes(),
         {"open depot", "task node", "required side", "route 1: load 30, length 800",
          "route 2: load 50, length 800"},
         {"depot", "closed depot"}},
        {"a route from a second depot",
         withSecondDepot,
         {"open depot", "closed depot", "route 1: load 30, length 400"},
         {"depot"}},
        {"routes without figures", unevaluated, {"route 1", "route 2"}, {}},
    };
    for (const Case& c : cases) {
        const Drawn drawn = draw({*city.city.store, c.routes, nullptr});
        for (const auto& text : c.present)
            EXPECT_NE(drawn.surface.textReading(text), nullptr) << c.name << ": " << text;
        for (const auto& text : c.absent)
            EXPECT_EQ(drawn.surface.textReading(text), nullptr) << c.name << ": " << text;
        // Legend rows lie below the map.
        for (const LegendEntry& e : drawn.layout.legend)
            EXPECT_GT(e.baseline.y, drawn.layout.map.top + drawn.layout.map.height) << e.text;
    }
}

TEST(PaperFigure, LabelsShowTheNodesAskedFor) {
    const FigureCity city;
    const std::vector<std::pair<NodeLabels, std::set<std::string>>> cases = {
        {NodeLabels::None, {}},
        {NodeLabels::Depots, {"2"}},
        {NodeLabels::All, {"1", "2", "3", "4", "5", "6"}},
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
    const Drawn drawn = draw({*city.city.store, routes, nullptr});
    const auto route1 = drawn.surface.linesIn(routeColour(1));
    ASSERT_EQ(route1.size(), 2u + 1); // 2-1 and 4-5 apart, and the legend swatch
    EXPECT_EQ(route1[0].points.size(), 2u);
    EXPECT_EQ(route1[1].points.size(), 2u);
}

TEST(FigurePalettes, RoutesLookApartAndNeverLikeSectors) {
    std::set<std::tuple<int, int, int, int>> looks;
    for (int r = 1; r <= 36; ++r) {
        const Rgb c = routeColour(r);
        looks.insert({c.r, c.g, c.b, static_cast<int>(routeDash(r))});
        for (int k = 1; k <= kSectorPaletteSize; ++k)
            EXPECT_NE(c, sectorColour(k)) << "route " << r << ", sector " << k;
        EXPECT_NE(c, kWhite);
    }
    EXPECT_EQ(looks.size(), 36u);
    EXPECT_EQ(routeColour(10), routeColour(1));
    EXPECT_NE(routeDash(10), routeDash(1));
}

} // namespace
} // namespace lrp::figure
