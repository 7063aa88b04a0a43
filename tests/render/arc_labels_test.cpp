/*
 * Checks how the labels of an arc are placed and then written, on a canvas that records calls
 * instead of painting. PlaceArcLabel measures the texts and stores three positions and a separator
 * in the view's ArcLabels; DrawArcLabels later reads those records back and writes the texts.
 * Placing therefore has to come before drawing. The fixture's single arc gives the numbers that
 * the expected pixels are worked out from.
 */
#include "model/errors.hpp"
#include "recording_canvas.hpp"
#include "render/drawings.hpp"
#include "test_city.hpp"

#include <gtest/gtest.h>

namespace lrp {

// GoogleTest finds this by the namespace of ArcLabel, so it has to stand outside the unnamed
// namespace; otherwise a failed comparison would not print the fields in this form.
void PrintTo(const ArcLabel& l, std::ostream* out) {
    *out << "(" << l.X0 << "," << l.Y0 << ") (" << l.X1 << "," << l.Y1 << ") (" << l.X2 << ","
         << l.Y2 << ") '" << l.Sep << "'";
}

namespace {

using test::RecordingCanvas;
using test::TestCity;

class ArcLabels : public ::testing::Test {
protected:
    ArcLabels() {
        city.node(1, {0, 0});
        city.node(2, {100, 0});
        arc = city.arc(1, 2, 123.4, 22.2); // "123" 18 x 13 and "22" 12 wide
        city.view->DataFont.family = "Data face";
    }
    TestCity city;
    RecordingCanvas canvas;
    int arc = 0;
};

// Midpoint (200, 200) from the truncated halves of 401; the empty lead text
// is 0 wide and 13 high.
TEST_F(ArcLabels, EachLayoutPlacesTheThreeSlotsOnTheRightOfTravel) {
    // Indexed by layout. East: the row is 200 + 5 = 205 and the duration starts at 200 + 18 + 5 =
    // 223. South: the column ends at 195, so the length starts at 195 - 18 = 177 and the duration
    // at 195 - 12 = 183.
    const ArcLabel expected[8] = {
        {195, 205, 200, 205, 223, 205, '-'}, // east: one row below
        {215, 187, 205, 200, 195, 213, ' '}, // north-east
        {205, 187, 205, 200, 205, 213, ' '}, // north: a column 5 px right
        {205, 187, 215, 200, 225, 213, ' '}, // north-west
        {195, 182, 200, 182, 223, 182, '-'}, // west: one row above
        {183, 182, 173, 195, 163, 208, ' '}, // south-west
        {195, 187, 177, 200, 183, 213, ' '}, // south
        {175, 182, 185, 195, 195, 208, ' '}, // south-east
    };
    // The layout is cast to int in the message because a uint8_t would be streamed as a character.
    for (uint8_t layout = 0; layout < 8; ++layout) {
        PlaceArcLabel(canvas, *city.store, *city.view, arc, layout, 101, 200, 300, 201);
        EXPECT_EQ(city.view->ArcLabels[arc], expected[layout]) << int(layout);
    }
    EXPECT_EQ(canvas.font.family, "Data face");
    EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(ArcLabels, UnknownLayoutLeavesTheRecordAsItWas) {
    PlaceArcLabel(canvas, *city.store, *city.view, arc, 2, 100, 100, 100, 200);
    const ArcLabel before = city.view->ArcLabels[arc];
    // Layouts run from 0 to 7, so 8 is the first unknown one; the new end points must leave no
    // trace in the record.
    PlaceArcLabel(canvas, *city.store, *city.view, arc, 8, 300, 300, 300, 400);
    EXPECT_EQ(city.view->ArcLabels[arc], before);
    EXPECT_EQ(canvas.font.family, "Data face");
}

TEST_F(ArcLabels, ArcNumberOutsideTheTableIsARangeError) {
    EXPECT_THROW(PlaceArcLabel(canvas, *city.store, *city.view, 3201, 0, 1, 1, 2, 2), RangeError);
    EXPECT_THROW(PlaceArcLabel(canvas, *city.store, *city.view, -1, 0, 1, 1, 2, 2), RangeError);
    // The fixture has one arc, yet 3200 is accepted: the limit is the size of the table, not the
    // number of arcs in use.
    EXPECT_NO_THROW(PlaceArcLabel(canvas, *city.store, *city.view, 3200, 0, 1, 1, 2, 2));
}

TEST_F(ArcLabels, EastArcShowsDashThenLengthWithDashThenDuration) {
    PlaceArcLabel(canvas, *city.store, *city.view, arc, 0, 101, 200, 300, 201);
    // Set between placing and drawing, because DrawArcLabels chooses the font and its colour but
    // leaves the brush to its caller.
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(kWhite);
    DrawArcLabels(canvas, *city.store, *city.view);
    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[0].text, "-");
    EXPECT_EQ(canvas.texts[0].at, (CanvasPoint{195, 205}));
    EXPECT_EQ(canvas.texts[1].text, "123-");
    EXPECT_EQ(canvas.texts[1].at, (CanvasPoint{200, 205}));
    EXPECT_EQ(canvas.texts[2].text, "22");
    EXPECT_EQ(canvas.texts[2].at, (CanvasPoint{223, 205}));
    for (const auto& t : canvas.texts) {
        EXPECT_EQ(t.font.family, "Data face");
        EXPECT_EQ(t.font.color, kBlack);
        EXPECT_EQ(t.brush.style, BrushStyle::Solid); // the caller's brush
    }
}

// 99.5 goes up to 100 and 100.49 down to 100. Layout 2 has a blank as its separator, hence "100 "
// for the length.
TEST_F(ArcLabels, NumbersAreRoundedHalfAwayFromZero) {
    city.store->Arcs[arc].Longueur = 99.5;
    city.store->Arcs[arc].Duree = 100.49;
    PlaceArcLabel(canvas, *city.store, *city.view, arc, 2, 100, 100, 100, 200);
    DrawArcLabels(canvas, *city.store, *city.view);
    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[1].text, "100 ");
    EXPECT_EQ(canvas.texts[2].text, "100");
}

TEST_F(ArcLabels, NoArcsStillSetsTheDataFont) {
    city.store->NbArcs = 0;
    DrawArcLabels(canvas, *city.store, *city.view);
    // Comparing the whole list of calls also shows that nothing was measured or written.
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"setFont"});
    EXPECT_EQ(canvas.font.family, "Data face");
}

} // namespace
} // namespace lrp
