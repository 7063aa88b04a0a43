// Where the GeoJSON export puts the city on the globe.
#include "export/formats.hpp"
#include "model/errors.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numbers>

namespace lrp::exporting {

namespace {

// Two nodes joined one way, with a depot on the second.
InstanceTables twoNodes(int x, int y) {
    InstanceTables t;
    t.nodes = {{1, 0, 0, 0, 0, 0, 0, false, {}}, {2, x, y, 1, 1, 80, 80, true, {1}}};
    // The length is in hundredths: 150000 is 1500 street units. It differs on purpose from the
    // distances of 1000 or so between the nodes below, so length_m is shown to come from the arc
    // and not from the coordinates.
    t.arcs = {{1, 1, 2, 150000, 27000, true, false, 0}};
    t.depots = {{1, 2, 300, 40000}}; // opening cost in cents
    return t;
}

// Length of one degree along a great circle, radius x pi / 180: about 111195 m.
constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;

} // namespace

TEST(GeojsonExport, StreetUnitsBecomeMetresEastAndSouthOfTheOrigin) {
    struct Case {
        GeoPlacement placement;
        int x, y;
        double lon, lat;
    };
    const double cos60 = std::cos(60 * std::numbers::pi / 180);
    // In the last case 1000 units of 2 m are 2000 m east. At latitude 60 a degree of longitude is
    // half as long, so they make about 0.036 degrees instead of 0.018; y = -500 is 1000 m north.
    const Case cases[] = {
        {{0, 0, 1}, 1000, 0, 1000 / kMetresPerDegree, 0},
        {{0, 0, 1}, 0, 1000, 0, -1000 / kMetresPerDegree}, // y grows downward: south
        {{60, 10, 2},
         1000,
         -500,
         10 + 2000 / (kMetresPerDegree * cos60),
         60 + 1000 / kMetresPerDegree},
    };
    for (const Case& c : cases) {
        const auto doc = nlohmann::json::parse(geojsonText(twoNodes(c.x, c.y), c.placement));
        ASSERT_EQ(doc["features"].size(), 4u); // two nodes, one arc, one depot
        // Features come as nodes, arcs, depots, so index 1 is node 2, which is also the arc's end
        // and the depot's place.
        const auto& node = doc["features"][1]["geometry"]["coordinates"];
        EXPECT_NEAR(node[0].get<double>(), c.lon, 1e-12);
        EXPECT_NEAR(node[1].get<double>(), c.lat, 1e-12);
        const auto& arc = doc["features"][2];
        EXPECT_EQ(arc["geometry"]["type"], "LineString");
        EXPECT_EQ(arc["geometry"]["coordinates"][1], node);
        EXPECT_EQ(arc["properties"]["length_m"].get<double>(), 1500 * c.placement.unitMetres);
        EXPECT_EQ(doc["features"][3]["properties"]["kind"], "depot");
        EXPECT_EQ(doc["features"][3]["geometry"]["coordinates"], node);
    }
}

TEST(GeojsonExport, CityOffTheGlobeIsARangeError) {
    // 2000 units of 10 m are about 0.18 degrees: 89.99 passes the pole at 90, and 179.99 on the
    // equator passes 180.
    EXPECT_THROW(geojsonText(twoNodes(0, -2000), {89.99, 0, 10}), RangeError);
    EXPECT_THROW(geojsonText(twoNodes(2000, 0), {0, 179.99, 10}), RangeError);
    EXPECT_NO_THROW(geojsonText(twoNodes(2000, 2000), {45, 5, 10}));
}

} // namespace lrp::exporting
