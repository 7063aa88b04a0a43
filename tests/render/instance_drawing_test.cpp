/*
 * Checks the drawing of a whole instance, from the zoom text to the finished picture, on a canvas
 * that records each call. DrawInstance parses the zoom, sizes the picture, draws the nodes, then
 * the arcs with their labels, and last the sectors if they are shown. The tests follow that order,
 * because an error at one step must leave the earlier steps' results in place and start none of
 * the later ones. City, view and canvas are set up by hand, so expected pixels can be worked out
 * from the coordinates.
 */
#include "model/errors.hpp"
#include "recording_canvas.hpp"
#include "render/drawings.hpp"
#include "test_city.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace lrp {
namespace {

using test::RecordingCanvas;
using test::TestCity;

TEST(ParseZoomText, CommaOrPointAsDecimalMark) {
    struct Case {
        const char* text;
        float zoom;
    };
    // Spaces around the number, a plus sign, an exponent and a missing digit on one side of the
    // mark are all accepted. The sign is not checked here: "-1" gives -1. The comparison is exact,
    // so "1,1" must give the float nearest to 1.1.
    for (const Case c : {Case{"1", 1.0f}, Case{"1,5", 1.5f}, Case{"1.5", 1.5f}, Case{"4,0", 4.0f},
                         Case{"1,1", 1.1f}, Case{" 2 ", 2.0f}, Case{"+3", 3.0f}, Case{",5", 0.5f},
                         Case{"2,", 2.0f}, Case{"1e1", 10.0f}, Case{"-1", -1.0f}})
        EXPECT_EQ(parseZoomText(c.text), c.zoom) << c.text;
}

TEST(ParseZoomText, AnythingElseIsAConversionErrorNamingTheText) {
    // A tab is not trimmed as a space is. Hexadecimal, "inf" and "nan" are refused although the C
    // library's strtod reads them, and "1e99999" is an error rather than an infinity.
    for (const char* text : {"", " ", "abc", "1,5,", "1.5.2", ",", "1,5x", "1 5", "e5", "1e",
                             "1e99999", "0x10", "inf", "nan", "1\t"}) {
        try {
            parseZoomText(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const NumberFormatError& e) {
            // The message quotes the text as it was given, with its spaces and its comma.
            EXPECT_EQ(e.what(), "'" + std::string(text) +
                                    "' n'est pas une valeur en virgule flottante correcte");
        }
    }
}

TEST(PictureSize, FromTheBlocksAndTheZoomPlusAMargin) {
    TestCity city;
    RecordingCanvas canvas;
    SectorTables sectors;
    struct Case {
        uint8_t blocksX, blocksY;
        const char* zoom;
        CanvasPoint size;
    };
    // The sizes fit (200 x blocks + 50) x zoom + 150. For 3 blocks at 1,5 that is 650 x 1.5 + 150
    // = 1125, and zoom 0 leaves the margin of 150 alone.
    for (const Case c : {Case{3, 2, "1", {800, 600}}, Case{3, 2, "1,5", {1125, 825}},
                         Case{10, 10, "4", {8350, 8350}}, Case{1, 1, "0", {150, 150}}}) {
        city.store->NbBlocksX = c.blocksX;
        city.store->NbBlocksY = c.blocksY;
        city.view->zoomText = c.zoom;
        DrawInstance(canvas, *city.store, sectors, *city.view);
        // The canvas is shared by the cases, so the last picture is the one just drawn.
        EXPECT_EQ(canvas.pictures.back(), c.size) << c.zoom;
    }
}

TEST(PictureSize, BeforeAnyInstanceABlankPictureOfTwoHundredSquare) {
    auto store = Store::create();
    auto view = std::make_unique<ViewState>();
    RecordingCanvas canvas;
    DrawInstance(canvas, *store, SectorTables{}, *view);
    // The same sum with no blocks at zoom 1: 50 + 150 = 200.
    EXPECT_EQ(canvas.pictures, (std::vector<CanvasPoint>{{200, 200}}));
    EXPECT_TRUE(canvas.polygons.empty());
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_EQ(view->Zoom, 1.0f);
}

TEST(PictureSize, ASizeBeyondThirtyTwoBitsIsARangeErrorBeforeThePicture) {
    TestCity city;
    RecordingCanvas canvas;
    // Even without a block, 50 x 1e9 is far above 2147483647, the largest 32-bit signed number.
    city.view->zoomText = "1e9";
    EXPECT_THROW(DrawInstance(canvas, *city.store, SectorTables{}, *city.view), RangeError);
    EXPECT_TRUE(canvas.pictures.empty());
}

TEST(DrawInstance, BadZoomTextStopsBeforeThePictureIsReplaced) {
    TestCity city;
    RecordingCanvas canvas;
    city.view->zoomText = "abc";
    EXPECT_THROW(DrawInstance(canvas, *city.store, SectorTables{}, *city.view), NumberFormatError);
    // No call at all means that the zoom is parsed before the canvas is touched; the stored Zoom
    // keeps its value because the parse throws first.
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(city.view->Zoom, 1.0f);
}

// Three nodes in a row: a depot at 1, a task at 2; a two-way street 1-2 and
// a one-way street 2 -> 3.
class SmallCity : public ::testing::Test {
protected:
    // The arcs are numbered 1, 2 and 3 in the order they are added, and the tests use those
    // numbers. At zoom 1 a node's centre lies 50 pixels in from its coordinates, so the three
    // centres are (50, 50), (150, 50) and (250, 50).
    SmallCity() {
        city.node(1, {0, 0});
        city.node(2, {100, 0});
        city.node(3, {200, 0});
        city.arc(1, 2, 100, 10);
        city.arc(2, 1, 100, 10);
        city.arc(2, 3, 99.5, 12.5);
        city.store->NbDepots = 1;
        city.store->HubRank[1] = 1;
        city.store->NodeTask[2].Qty = 5;
        city.view->NodeFont.family = "Node face";
        city.view->DataFont.family = "Data face";
    }
    void draw() { DrawInstance(canvas, *city.store, sectors, *city.view); }
    // Gives the number of recorded calls when the name does not occur.
    size_t firstCall(const std::string& name) const {
        return std::find(canvas.calls.begin(), canvas.calls.end(), name) - canvas.calls.begin();
    }

    TestCity city;
    SectorTables sectors;
    RecordingCanvas canvas;
};

TEST_F(SmallCity, NodesAreOctagonsHatchedForDepotsOutlinedRedForTasks) {
    draw();
    ASSERT_EQ(canvas.polygons.size(), 3u);
    const auto& depot = canvas.polygons[0];
    EXPECT_EQ(depot.brush, (test::BrushState{kBlack, BrushStyle::DiagCross}));
    EXPECT_EQ(depot.pen, (test::PenState{kBlack, 1, PenStyle::Solid}));
    // The corner is the centre (50, 50) plus (18, 8), the same point the arc to node 2 starts
    // from.
    EXPECT_EQ(depot.points[0], (CanvasPoint{68, 58}));
    const auto& task = canvas.polygons[1];
    EXPECT_EQ(task.brush, (test::BrushState{kWhite, BrushStyle::Solid}));
    EXPECT_EQ(task.pen, (test::PenState{kRed, 2, PenStyle::Solid}));
    EXPECT_EQ(canvas.polygons[2].pen, (test::PenState{kBlack, 1, PenStyle::Solid}));
}

TEST_F(SmallCity, NodeNumbersAreCentredOnWhiteCellsButOnADepotsHatching) {
    draw();
    ASSERT_GE(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[0].text, "1");
    EXPECT_EQ(canvas.texts[0].at, (CanvasPoint{47, 44})); // 50 - 6 div 2, 50 - 13 div 2
    EXPECT_EQ(canvas.texts[0].brush.style, BrushStyle::DiagCross);
    EXPECT_EQ(canvas.texts[0].font.family, "Node face");
    EXPECT_EQ(canvas.texts[1].at, (CanvasPoint{147, 44}));
    EXPECT_EQ(canvas.texts[1].brush, (test::BrushState{kWhite, BrushStyle::Solid}));
}

TEST_F(SmallCity, EveryArcIsItsOwnSegmentWithAnArrowHeadAtItsEnd) {
    draw();
    // Shaft and two barbs per arc, thin black solid lines.
    ASSERT_EQ(canvas.lines.size(), 9u);
    // The shaft joins the facing corners, 50 + 18 = 68 to 150 - 18 = 132. It runs at 50 + 8 = 58
    // going east and at 50 - 8 = 42 going west, so the two arcs of a two-way street do not cover
    // each other.
    EXPECT_EQ(canvas.lines[0].from, (CanvasPoint{68, 58}));
    EXPECT_EQ(canvas.lines[0].to, (CanvasPoint{132, 58}));
    EXPECT_EQ(canvas.lines[1].to, (CanvasPoint{132, 58}));   // barb to the tip
    EXPECT_EQ(canvas.lines[3].from, (CanvasPoint{132, 42})); // back on the other side
    EXPECT_EQ(canvas.lines[3].to, (CanvasPoint{68, 42}));
    EXPECT_EQ(canvas.lines[4].to, (CanvasPoint{68, 42}));
    EXPECT_EQ(canvas.lines[6].from, (CanvasPoint{168, 58}));
    EXPECT_EQ(canvas.lines[6].to, (CanvasPoint{232, 58}));
    for (const auto& line : canvas.lines)
        EXPECT_EQ(line.pen, (test::PenState{kBlack, 1, PenStyle::Solid}));
}

TEST_F(SmallCity, LabelsArePlacedAlwaysButWrittenOnlyWhenAsked) {
    draw();
    EXPECT_EQ(canvas.texts.size(), 3u); // the node numbers alone
    // The label starts at the middle of the shaft, (68 + 132) / 2 = 100, and 5 pixels below it, 58
    // + 5 = 63.
    EXPECT_EQ(city.view->ArcLabels[1].X1, 100);
    EXPECT_EQ(city.view->ArcLabels[1].Y1, 63);
    EXPECT_EQ(city.view->ArcLabels[2].Sep, '-');

    city.view->showData = true;
    // A fresh canvas, so that the counts and indexes below start from this drawing.
    canvas = {};
    draw();
    // Three node numbers come first, then three texts for each arc. Arc 3 therefore has its length
    // at 3 + 7 and its duration at 3 + 8, and 12.5 shows as 13 where rounding to even would give
    // 12.
    ASSERT_EQ(canvas.texts.size(), 3u + 9u);
    const auto& length = canvas.texts[3 + 1];
    EXPECT_EQ(length.text, "100-");
    EXPECT_EQ(length.at, (CanvasPoint{100, 63}));
    EXPECT_EQ(length.brush, (test::BrushState{kWhite, BrushStyle::Solid})); // opaque cells
    EXPECT_EQ(length.font.family, "Data face");
    EXPECT_EQ(canvas.texts[3 + 7].text, "100-"); // 99.5
    EXPECT_EQ(canvas.texts[3 + 8].text, "13");   // 12.5
}

TEST_F(SmallCity, NodesThenArcsThenLabelsThenTheOverlayState) {
    city.view->showData = true;
    draw();
    // Searching from the back gives the last polygon: the distance to rend() is its index plus
    // one. If it is call 2 of 0 to 4, the distance is 3 and the result 2.
    const size_t lastPolygon =
        canvas.calls.rend() - std::find(canvas.calls.rbegin(), canvas.calls.rend(), "polygon") - 1;
    EXPECT_LT(lastPolygon, firstCall("lineTo"));
    // The pen, font size and brush left behind are part of the result, since whatever is drawn
    // over the picture next starts from them.
    EXPECT_EQ(canvas.calls.back(), "setPenColor");
    EXPECT_EQ(canvas.pen, (test::PenState{kBlue, 1, PenStyle::InsideFrame}));
    EXPECT_EQ(canvas.font.pointSize, 5);
    EXPECT_EQ(canvas.brush.style, BrushStyle::Solid);
}

TEST_F(SmallCity, ArcWithoutALinkIsSkipped) {
    // The arc stays in the table; the missing link cost alone takes away its shaft and two barbs,
    // 9 - 3 = 6 lines.
    city.store->LinkCost[2][3] = kNoLink;
    draw();
    EXPECT_EQ(canvas.lines.size(), 6u);
}

TEST_F(SmallCity, SectorsAreDrawnLastWhileASectorsFileIsLoaded) {
    // One sector holding arc 3 only. Filled tables are not enough: until sectorsShown is set, the
    // drawing has just the 9 lines of the arcs.
    sectors.NbSectors = 1;
    sectors.SectorSize[1] = 1;
    sectors.SectorArcs[1][1] = 3;
    draw();
    EXPECT_EQ(canvas.lines.size(), 9u);

    city.view->sectorsShown = true;
    canvas = {};
    draw();
    ASSERT_EQ(canvas.lines.size(), 12u);
    // Arc 3 again, over its own thin black line, now in blue and two pixels wide.
    EXPECT_EQ(canvas.lines[9].from, (CanvasPoint{168, 58}));
    EXPECT_EQ(canvas.lines[9].to, (CanvasPoint{232, 58}));
    EXPECT_EQ(canvas.lines[9].pen, (test::PenState{kBlue, 2, PenStyle::Solid}));
}

TEST_F(SmallCity, NodeOffThePictureStopsTheRedrawKeepingWhatWasDrawn) {
    // Node 3 is the last one, so the octagons of nodes 1 and 2 are already drawn when it fails,
    // and the arcs are never reached.
    city.store->Coord[3] = {70000, 0};
    EXPECT_THROW(draw(), RangeError);
    EXPECT_EQ(canvas.pictures.size(), 1u);
    EXPECT_EQ(canvas.polygons.size(), 2u);
    EXPECT_TRUE(canvas.lines.empty());
}

TEST_F(SmallCity, DepotCountBeyondTheTableIsARangeError) {
    city.store->NbDepots = 51;
    // With its usual entry node 1 would be found at the first rank and the search would end there;
    // giving that rank to node 3 makes node 1 run through the whole table.
    city.store->HubRank[1] = 3;
    EXPECT_THROW(draw(), RangeError); // node 1 searches all 50 depots and one more
    EXPECT_EQ(canvas.pictures.size(), 1u);
    EXPECT_TRUE(canvas.polygons.empty());
}

} // namespace
} // namespace lrp
