/*
 * Checks the two overlays drawn over a city: DrawSolution's dotted route legs and DrawSectors'
 * solid sector arcs. The drawing tests fill the fixture's tables, draw on the recording canvas and
 * read back points and pens. A drawn leg or arc leaves three lines, a shaft and the two barbs of
 * its arrow head, so the line counts are multiples of three. An error can come part way through,
 * which is why those tests also count what was drawn before the throw.
 */
#include "model/errors.hpp"
#include "recording_canvas.hpp"
#include "render/drawings.hpp"
#include "render/palettes.hpp"
#include "test_city.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

using test::PenState;
using test::RecordingCanvas;
using test::TestCity;

// Three nodes in a row, 100 street units apart; the expected points put their centres at pixels
// (50, 50), (150, 50) and (250, 50). Legs start and end 18 pixels from a centre along the way and
// 8 to the side, so opposite directions do not cover each other: 1 to 2 runs at y = 58, 2 to 1 at
// y = 42.
class Overlay : public ::testing::Test {
protected:
    Overlay() {
        city.node(1, {0, 0});
        city.node(2, {100, 0});
        city.node(3, {200, 0});
        city.arc(1, 2);
        city.arc(2, 1);
        city.arc(2, 3);
    }
    // The table slots count from 1, so nodes[0] goes to Route[r][1].
    void route(int r, std::vector<int32_t> nodes) {
        solution->RouteLen[r] = static_cast<int32_t>(nodes.size());
        for (size_t j = 0; j < nodes.size(); ++j)
            solution->Route[r][static_cast<long>(j + 1)] = nodes[j];
    }
    void sector(int k, std::vector<uint16_t> arcs) {
        sectors->SectorSize[k] = static_cast<int32_t>(arcs.size());
        for (size_t j = 0; j < arcs.size(); ++j)
            sectors->SectorArcs[k][static_cast<long>(j + 1)] = arcs[j];
    }
    void drawSolution() { DrawSolution(canvas, *city.store, *solution, *city.view); }
    void drawSectors() { DrawSectors(canvas, *city.store, *sectors, *city.view); }

    TestCity city;
    std::unique_ptr<SolutionTables> solution = std::make_unique<SolutionTables>();
    std::unique_ptr<SectorTables> sectors = std::make_unique<SectorTables>();
    RecordingCanvas canvas;
};

TEST_F(Overlay, NoLegsLeaveOnlyTheRedDottedPen) {
    drawSolution();
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_EQ(canvas.pen, (PenState{kRed, 2, PenStyle::Dot}));

    // A leg needs two nodes, so a route with a single node and an empty one both draw nothing.
    solution->NbRoutes = 2;
    route(1, {2});
    route(2, {});
    drawSolution();
    EXPECT_TRUE(canvas.lines.empty());
}

TEST_F(Overlay, LegsLieOnTheArcsWithArrowHeadsInTheRouteColour) {
    solution->NbRoutes = 1;
    route(1, {1, 2, 1});
    drawSolution();
    ASSERT_EQ(canvas.lines.size(), 6u);
    EXPECT_EQ(canvas.lines[0].from, (CanvasPoint{68, 58}));
    EXPECT_EQ(canvas.lines[0].to, (CanvasPoint{132, 58}));
    EXPECT_EQ(canvas.lines[2].from, (CanvasPoint{132, 58})); // arrow head at the leg's end
    EXPECT_EQ(canvas.lines[3].from, (CanvasPoint{132, 42}));
    EXPECT_EQ(canvas.lines[3].to, (CanvasPoint{68, 42}));
    for (const auto& line : canvas.lines)
        EXPECT_EQ(line.pen, (PenState{kBlue, 2, PenStyle::Dot}));
}

TEST_F(Overlay, RepeatedNodeIsAShortDownwardLegAndFarNodesAreJoinedStraight) {
    solution->NbRoutes = 1;
    // The leg from 2 to slot 0 has no arc under it, yet it is drawn. It lands where 2 to 1 would,
    // as node 1 is at (0, 0) too.
    route(1, {2, 2, 0});
    drawSolution();
    ASSERT_EQ(canvas.lines.size(), 6u);
    EXPECT_EQ(canvas.lines[0].from, (CanvasPoint{158, 32}));
    EXPECT_EQ(canvas.lines[0].to, (CanvasPoint{158, 68})); // 2C long
    // Node slot 0 sits at the origin of the street units.
    EXPECT_EQ(canvas.lines[3].from, (CanvasPoint{132, 42}));
    EXPECT_EQ(canvas.lines[3].to, (CanvasPoint{68, 42}));
}

TEST_F(Overlay, RouteColoursCycleAfterEighteen) {
    solution->NbRoutes = 19;
    for (int r = 1; r <= 19; ++r)
        route(r, {1, 2});
    drawSolution();
    ASSERT_EQ(canvas.lines.size(), 19u * 3);
    EXPECT_EQ(canvas.lines[0].pen.color, kBlue);
    EXPECT_EQ(canvas.lines[3].pen.color, kRed);
    // Route r starts at line (r - 1) * 3, so this is route 18 and the next check is route 19, back
    // at the first colour.
    EXPECT_EQ(canvas.lines[17 * 3].pen.color, (Rgb{255, 251, 240}));
    EXPECT_EQ(canvas.lines[18 * 3].pen.color, kBlue);
}

TEST_F(Overlay, RouteErrorsStopAfterWhatWasDrawn) {
    solution->NbRoutes = 1;
    // Node 442 is refused only when its own leg comes up; the leg from 1 to 2 is already on the
    // canvas.
    route(1, {1, 2, 442});
    EXPECT_THROW(drawSolution(), RangeError);
    EXPECT_EQ(canvas.lines.size(), 3u);

    // An empty recording, so that the second count starts from zero.
    canvas = {};
    solution->NbRoutes = 51;
    for (int r = 1; r <= 50; ++r)
        route(r, {1, 2});
    EXPECT_THROW(drawSolution(), RangeError);
    EXPECT_EQ(canvas.lines.size(), 50u * 3);
}

TEST_F(Overlay, SolutionBeforeAnyInstanceIsARangeError) {
    city.view->Zoom = 0; // no redraw has read the zoom yet
    solution->NbRoutes = 1;
    route(1, {1, 2});
    EXPECT_THROW(drawSolution(), RangeError);
    EXPECT_TRUE(canvas.lines.empty());
}

TEST_F(Overlay, SectorArcsAreThickInTheSectorColourAndRefreshTheirLabels) {
    sectors->NbSectors = 2;
    // Arcs are numbered in the order the fixture adds them: 3 is the one from 2 to 3. Listed
    // twice, it is drawn twice, which makes (1 + 2) * 3 = 9 lines.
    sector(1, {1});
    sector(2, {3, 3});
    drawSectors();
    ASSERT_EQ(canvas.lines.size(), 9u);
    EXPECT_EQ(canvas.lines[0].from, (CanvasPoint{68, 58}));
    EXPECT_EQ(canvas.lines[0].pen, (PenState{kBlue, 2, PenStyle::Solid}));
    EXPECT_EQ(canvas.lines[3].from, (CanvasPoint{168, 58}));
    EXPECT_EQ(canvas.lines[3].pen, (PenState{kRed, 2, PenStyle::Solid}));
    // Halfway between the centres of nodes 2 and 3, at 150 and 250.
    EXPECT_EQ(city.view->ArcLabels[3].X1, 200);
    EXPECT_EQ(canvas.brush.style, BrushStyle::Solid);
    EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(Overlay, ArcZeroIsDrawnAtNodeSlotZero) {
    sectors->NbSectors = 1;
    sector(1, {0});
    drawSectors();
    ASSERT_EQ(canvas.lines.size(), 3u);
    EXPECT_EQ(canvas.lines[0].from, (CanvasPoint{58, 32}));
    EXPECT_EQ(canvas.lines[0].to, (CanvasPoint{58, 68}));
}

TEST_F(Overlay, SectorArcWithoutALinkIsSkipped) {
    city.store->LinkCost[2][3] = kNoLink;
    sectors->NbSectors = 1;
    // Arc 3 comes first to show that skipping it does not end the sector: arc 1 is still drawn.
    sector(1, {3, 1});
    drawSectors();
    ASSERT_EQ(canvas.lines.size(), 3u);
    EXPECT_EQ(canvas.lines[0].from, (CanvasPoint{68, 58}));
}

TEST_F(Overlay, TwentyFirstSectorAndArcsBeyondTheTableAreRangeErrors) {
    // Unlike route colours, sector colours do not start again: the 20 sectors before it are drawn,
    // then the 21st throws.
    sectors->NbSectors = 21;
    for (int k = 1; k <= 21; ++k)
        sector(k, {1});
    EXPECT_THROW(drawSectors(), RangeError);
    EXPECT_EQ(canvas.lines.size(), 20u * 3);
    EXPECT_EQ(canvas.lines[19 * 3].pen.color, (Rgb{255, 251, 240}));

    canvas = {};
    sectors->NbSectors = 1;
    sector(1, {2, 3201});
    EXPECT_THROW(drawSectors(), RangeError);
    EXPECT_EQ(canvas.lines.size(), 3u);
}

TEST(Palettes, SectorsHaveBlackFifthAndGrayTwice) {
    EXPECT_EQ(sectorColor(5), kBlack);
    EXPECT_EQ(sectorColor(9), sectorColor(16));
    EXPECT_EQ(routeColor(4), (Rgb{0, 128, 0}));
    EXPECT_THROW(sectorColor(21), RangeError);
    EXPECT_THROW(routeColor(0), RangeError);
}

} // namespace
} // namespace lrp
