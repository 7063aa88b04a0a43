// The paper figure of a classic benchmark file: points where the file puts
// them (y up, as the file's plots have it), routes as straight legs through
// the stops' centres, depots open or closed, and a key without streets.
#include "figure/route_looks.hpp"
#include "recording_surface.hpp"
#include "source/hand_example.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace lrp::figure {
namespace {

using test::draw;
using test::Drawn;

FPoint nodeAt(const Drawn& drawn, const FigureScene& scene, int node) {
    return drawn.layout.map.at(scene.node(node).x, scene.node(node).y);
}

// Depot 1 at (0, 0), depot 2 at (20, 0); customers 3, 4, 5 at (0, 4),
// (3, 4), (3, 0). Route 1 drives 1 3 4 1, route 2 drives 1 5 1.
FigureScene handScene() {
    const auto hand = source::parseClassicText(test_support::kHandExample, "hand.dat");
    FigureScene scene = pointScene(hand);
    scene.routes = {{1, 1, {1, 3, 4, 1}, {3, 4}, 6, 1200}, {2, 1, {1, 5, 1}, {5}, 3, 600}};
    return scene;
}

TEST(PointFigure, LegsRunStraightBetweenTheStopsCentres) {
    const FigureScene scene = handScene();
    const Drawn drawn = draw(scene);
    const RouteLook look = routeLooks(scene).at(1);
    const auto lines = drawn.surface.linesWith(look.colour, look.dash);
    ASSERT_FALSE(lines.empty());
    const std::vector<FPoint>& drawnLine = lines.front().points; // the map's, before the key's
    const int stops[] = {1, 3, 3, 4, 4, 1};                      // each leg's two ends
    ASSERT_EQ(drawnLine.size(), std::size(stops));
    for (std::size_t k = 0; k < drawnLine.size(); ++k) {
        const FPoint expected = nodeAt(drawn, scene, stops[k]);
        EXPECT_NEAR(drawnLine[k].x, expected.x, 1e-9) << k;
        EXPECT_NEAR(drawnLine[k].y, expected.y, 1e-9) << k;
    }
    // y grows upward in the file: customer 3 at (0, 4) stands above depot 1.
    EXPECT_LT(nodeAt(drawn, scene, 3).y, nodeAt(drawn, scene, 1).y);
    EXPECT_NEAR(nodeAt(drawn, scene, 3).x, nodeAt(drawn, scene, 1).x, 1e-9);
}

TEST(PointFigure, DepotsOpenOrClosedAndAKeyWithoutStreets) {
    const FigureScene scene = handScene();
    EXPECT_TRUE(depotIsOpen(scene, 1));
    EXPECT_FALSE(depotIsOpen(scene, 2));
    const Drawn drawn = draw(scene);
    std::vector<std::string> texts;
    for (const auto& text : drawn.surface.texts)
        texts.push_back(text.text);
    for (const char* present : {"open depot", "closed depot", "customer", "D1", "D2", "1200.00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), present), texts.end()) << present;
    for (const char* absent : {"street", "required side", "task node"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), absent), texts.end()) << absent;
    // Squares for the two depots (one black, one white), a circle per customer.
    int squares = 0, circles = 0;
    for (const auto& shape : drawn.surface.shapes) {
        circles += shape.radius > 0;
        squares += shape.points.size() == 4; // arrow heads have three
    }
    EXPECT_EQ(squares, 2 + 2); // and the key's two
    EXPECT_EQ(circles, 3 + 1); // and the key's one
}

} // namespace
} // namespace lrp::figure
