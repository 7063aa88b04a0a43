/*
 * Checks the steps that take a street from model coordinates to pixels, and the rounding of
 * numbers drawn as text. Node centres come from coordinate and zoom, vertexOffsets turns the node
 * radius into C and S, and StreetSegmentEnds adds or subtracts those at both centres according to
 * the street's direction. Expected values are worked out by hand for a TestCity at zoom 1, except
 * where a test sets its own zoom. Pixels round ties to even while text rounds them away from zero,
 * so the two must not share a rounding helper.
 */
#include "model/errors.hpp"
#include "render/drawings.hpp"
#include "render/pixel_math.hpp"
#include "test_city.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

using test::TestCity;

// The expected pairs fit an angle of 22.5 degrees: radius 20 gives 18.48 and 7.65, hence C = 18
// and S = 8.
TEST(VertexOffsets, RoundHalfToEvenOfRadiusTimesCosAndSin) {
    struct Case {
        uint16_t radius;
        int32_t C, S;
    };
    for (const Case c : {Case{10, 9, 4}, Case{20, 18, 8}, Case{40, 37, 15}, Case{0, 0, 0}}) {
        const VertexOffsets o = vertexOffsets(c.radius);
        EXPECT_EQ(o.C, c.C) << c.radius;
        EXPECT_EQ(o.S, c.S) << c.radius;
    }
}

TEST(NodePixel, CoordinatePlusFiftyTimesZoomRoundedHalfToEven) {
    TestCity city;
    struct Case {
        float zoom;
        int32_t coordinate;
        uint16_t pixel;
    };
    // 151 x 1.5 = 226.5 and 153 x 1.5 = 229.5: both ties go to the even side.
    for (const Case c : {Case{1.5f, 101, 226}, Case{1.5f, 103, 230}, Case{1, -50, 0},
                         Case{1.1f, 0, 55}, Case{4, 2000, 8200}}) {
        city.view->Zoom = c.zoom;
        // Placing node 1 again overwrites it, and equal x and y let one expected pixel serve both
        // axes.
        city.node(1, {0, 0}, {c.coordinate, c.coordinate});
        EXPECT_EQ(nodePixelX(*city.store, *city.view, 1), c.pixel) << c.coordinate;
        EXPECT_EQ(nodePixelY(*city.store, *city.view, 1), c.pixel) << c.coordinate;
    }
}

// At zoom 1 the centre is coordinate + 50: -51 gives -1, 65486 gives 65536, and 65485 gives 65535,
// the last value that fits. Node 442 was never placed and must throw too.
TEST(NodePixel, CentreOutsideSixteenBitsIsARangeError) {
    TestCity city;
    city.node(1, {0, 0}, {-51, 0});
    EXPECT_THROW(nodePixelX(*city.store, *city.view, 1), RangeError);
    city.node(1, {0, 0}, {65486, 0});
    EXPECT_THROW(nodePixelX(*city.store, *city.view, 1), RangeError);
    city.node(1, {0, 0}, {65485, 0});
    EXPECT_EQ(nodePixelX(*city.store, *city.view, 1), 65535);
    EXPECT_THROW(nodePixelX(*city.store, *city.view, 442), RangeError);
}

TEST(StreetSegmentEnds, EastStreetBetweenJitteredNodesAndItsReverse) {
    TestCity city;
    city.node(1, {0, 0}, {3, -3});
    city.node(2, {100, 0}, {98, 5});
    // The centres are (53, 47) and (148, 55). Eastward, x runs from 53 + 18 to 148 - 18 and y is 8
    // below each centre; the reverse lies 8 above, so the two directions do not overlap.
    EXPECT_EQ(StreetSegmentEnds(*city.store, *city.view, 1, 2), (Segment{71, 55, 130, 63, 0}));
    EXPECT_EQ(StreetSegmentEnds(*city.store, *city.view, 2, 1), (Segment{130, 47, 71, 39, 4}));
}

// Every direction from a centre node at (100, 100) to a neighbour one grid
// step away, at zoom 1 and radius 20 (C = 18, S = 8): the centre sits at
// pixel (150, 150), the neighbour at (150 + 100 dx, 150 + 100 dy).
TEST(StreetSegmentEnds, EachDirectionTakesItsOwnVertices) {
    struct Case {
        int dx, dy;
        Segment expected;
    };
    const Case cases[] = {
        {1, 0, {168, 158, 232, 158, 0}}, // east
        {1, -1, {168, 142, 242, 68, 1}}, // north-east
        {0, -1, {158, 132, 158, 68, 2}}, // north
        {-1, -1, {142, 132, 68, 58, 3}}, // north-west
        {-1, 0, {132, 142, 68, 142, 4}}, // west
        {-1, 1, {132, 158, 58, 232, 5}}, // south-west
        {0, 1, {142, 168, 142, 232, 6}}, // south
        {1, 1, {158, 168, 232, 242, 7}}, // south-east
    };
    for (const Case& c : cases) {
        TestCity city;
        city.node(1, {100, 100});
        city.node(2, {100 + 100 * c.dx, 100 + 100 * c.dy});
        EXPECT_EQ(StreetSegmentEnds(*city.store, *city.view, 1, 2), c.expected)
            << c.dx << "," << c.dy;
    }
}

TEST(StreetSegmentEnds, DirectionComesFromBasePositionsNotJitteredOnes) {
    TestCity city;
    // Jitter moved the to-node left of the from-node; the street still runs east.
    city.node(1, {0, 0}, {20, 0});
    city.node(2, {100, 0}, {10, 0});
    // Read from the jittered x, 20 to 10, the street would run west and get layout 4.
    EXPECT_EQ(StreetSegmentEnds(*city.store, *city.view, 1, 2).layout, 0);
}

// With no difference between the base positions the north vertices apply to one centre, (50, 50):
// from (50 + 8, 50 - 18) to (50 + 8, 50 + 18).
TEST(StreetSegmentEnds, SameNodeTwiceIsTheNorthCase) {
    TestCity city;
    city.node(1, {0, 0});
    EXPECT_EQ(StreetSegmentEnds(*city.store, *city.view, 1, 1), (Segment{58, 32, 58, 68, 2}));
}

TEST(StreetSegmentEnds, EndPointOutsideSixteenBitsIsARangeError) {
    TestCity city;
    // Both centres fit (x 5 and 0) but the west street starts at x 5 - 18.
    city.node(1, {100, 0}, {-45, 0});
    city.node(2, {0, 0}, {-50, 0});
    EXPECT_THROW(StreetSegmentEnds(*city.store, *city.view, 1, 2), RangeError);
    EXPECT_THROW(StreetSegmentEnds(*city.store, *city.view, 1, 442), RangeError);
}

// 122.5 tells this rule from half-to-even, which would give 122. A small negative loses its sign,
// and large values get neither exponent nor grouping.
TEST(FormatNoDecimals, HalvesGoAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c :
         {Case{99.5, "100"}, Case{100.49, "100"}, Case{123.5, "124"}, Case{122.5, "123"},
          Case{0.4, "0"}, Case{-0.4, "0"}, Case{-2.5, "-3"}, Case{123456789.0, "123456789"}})
        EXPECT_EQ(formatNoDecimals(c.value), c.text) << c.value;
}

} // namespace
} // namespace lrp
