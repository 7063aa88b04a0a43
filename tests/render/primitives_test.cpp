/*
 * Checks the two shapes the drawings are built from, the node octagon and the arrow head, by the
 * exact points they send to the recording canvas. Both use an angle of an eighth of pi but turn
 * fractions into pixels differently: the octagon rounds its offsets, the arrow head cuts them off.
 */
#include "model/errors.hpp"
#include "recording_canvas.hpp"
#include "render/drawings.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

using test::RecordingCanvas;

TEST(DrawOctagon, NinePointPolygonClosedOnItsFirstVertex) {
    RecordingCanvas canvas;
    canvas.setPenStyle(PenStyle::Dot);
    DrawOctagon(canvas, 100, 100, 20);
    ASSERT_EQ(canvas.polygons.size(), 1u);
    // For radius 20 the offsets are 18.48 and 7.65, rounded to 18 and 8. The points start at the
    // lower right and go up the right-hand side first.
    const std::vector<CanvasPoint> expected{{118, 108}, {118, 92}, {108, 82},  {92, 82},  {82, 92},
                                            {82, 108},  {92, 118}, {108, 118}, {118, 108}};
    EXPECT_EQ(canvas.polygons[0].points, expected);
    // The dotted pen set above must not reach the outline.
    EXPECT_EQ(canvas.polygons[0].pen.style, PenStyle::Solid);
    EXPECT_EQ(canvas.penMode, PenMode::Copy);
}

TEST(DrawOctagon, VerticesMayLeaveThePicture) {
    RecordingCanvas canvas;
    DrawOctagon(canvas, 0, 65535, 40);
    ASSERT_EQ(canvas.polygons.size(), 1u);
    // Radius 40 gives offsets 37 and 15, so y is 65535 + 15 = 65550, more than sixteen bits hold.
    EXPECT_EQ(canvas.polygons[0].points[0], (CanvasPoint{37, 65550}));
    EXPECT_EQ(canvas.polygons[0].points[3], (CanvasPoint{-15, 65498}));
}

TEST(DrawArrowHead, TwoBarbsTwentyPixelsBackAtAnEighthOfPi) {
    struct Case {
        uint16_t x1, y1, x2, y2;
        CanvasPoint first, second;
    };
    // The barbs' offsets from the tip are 18 and 7 pixels, cut down from 18.48 and 7.65: for east,
    // 200 - 18 = 182 and 100 - 7 = 93. The first barb is the one on the left when looking towards
    // the tip.
    const Case cases[] = {
        {100, 100, 200, 100, {182, 93}, {182, 107}},  // east
        {100, 100, 100, 200, {107, 182}, {93, 182}},  // down
        {200, 100, 100, 100, {118, 107}, {118, 93}},  // west
        {100, 200, 100, 100, {93, 118}, {107, 118}},  // up
        {100, 100, 200, 200, {193, 182}, {182, 193}}, // down-right
        {200, 200, 100, 100, {107, 118}, {118, 107}}, // up-left
        {100, 200, 200, 100, {182, 107}, {193, 118}}, // up-right
        {200, 100, 100, 200, {118, 193}, {107, 182}}, // down-left
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.setPenColor(kRed);
        DrawArrowHead(canvas, c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(canvas.lines.size(), 2u);
        const CanvasPoint tip{c.x2, c.y2};
        EXPECT_EQ(canvas.lines[0].from, c.first) << c.x1 << "," << c.y1;
        EXPECT_EQ(canvas.lines[0].to, tip);
        EXPECT_EQ(canvas.lines[1].from, tip);
        EXPECT_EQ(canvas.lines[1].to, c.second) << c.x1 << "," << c.y1;
        EXPECT_EQ(canvas.lines[0].pen.color, kRed); // the caller's pen
    }
}

TEST(DrawArrowHead, BarbOutsideSixteenBitsIsARangeErrorBeforeAnyLine) {
    RecordingCanvas canvas;
    // The barbs would start at x = 10 - 18 = -8.
    EXPECT_THROW(DrawArrowHead(canvas, 0, 100, 10, 100), RangeError);
    EXPECT_TRUE(canvas.lines.empty());
}

TEST(DrawArrowHead, EqualEndPointsAreAnInvalidOperation) {
    RecordingCanvas canvas;
    try {
        // With no length there is no direction to turn the barbs from.
        DrawArrowHead(canvas, 50, 50, 50, 50);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Opération en virgule flottante incorrecte");
    }
}

} // namespace
} // namespace lrp
