/*
 * Checks that jittering shifts nodes by a bounded amount and spends four draws on each, first on a
 * network built from a fixed seed, then on a single node set by hand.
 */
#include "generator/city_helpers.hpp"
#include "generator/jitter_nodes.hpp"
#include "generator/seeds.hpp"
#include "generator/street_network.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lrp {
namespace {

using testing::allProbabilities;
using testing::seedAfterDraws;

TEST(JitterNodes, FirstNewGraphMovesTheTopRow) {
    auto store = Store::create();
    RandomSource random(seeds::kFirstNewGraph);
    BuildStreetNetwork(*store, random, allProbabilities(0.5f));
    // A copy, not a reference: JitterNodes overwrites Coord, and the checks below need the
    // positions from before.
    const auto grid = store->Coord;
    const uint32_t before = random.seed();
    JitterNodes(*store, random);

    const Point moved[] = {{-12, 11}, {200, -11}, {302, 3}, {400, 0}, {500, -11}};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(store->Coord[n], moved[n - 1]) << "node " << n;
    // Equal seeds show that four draws a node were used, whatever offsets came out.
    EXPECT_EQ(random.seed(), seedAfterDraws(before, 4 * store->NbNodes));
    for (int n = 1; n <= store->NbNodes; ++n) {
        EXPECT_LE(std::abs(store->Coord[n].X - grid[n].X), 19);
        EXPECT_LE(std::abs(store->Coord[n].Y - grid[n].Y), 19);
    }
    // Slots past the last node must keep their old contents.
    for (int n = store->NbNodes + 1; n <= kMaxNode; ++n)
        EXPECT_EQ(store->Coord[n], grid[n]);
}

// From the seed 0 the first draw, the radius, is 0: the node stays put, and
// the three further draws are still made.
TEST(JitterNodes, RadiusZeroKeepsTheNode) {
    auto store = Store::create();
    store->NbNodes = 1;
    store->Coord[1] = Point{500, 700};
    RandomSource random(0);
    JitterNodes(*store, random);
    EXPECT_EQ(store->Coord[1], (Point{500, 700}));
    EXPECT_EQ(random.seed(), seedAfterDraws(0, 4));
}

} // namespace
} // namespace lrp
