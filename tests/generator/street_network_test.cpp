/*
 * Builds street networks from seeds with known block counts and checks their shape against numbers
 * that can be worked out by hand. Two numberings meet here: nodes are counted from 1, while
 * LinkCost is indexed by position in a grid where corners have odd rows and columns, block centres
 * even ones, and side midpoints one of each. NodeIndex leads from node to position, nodeAtPosition
 * back. The parametrised test covers counts, draws and soundness; the single tests look at spokes,
 * numbering, the cluster block and leftover slots.
 */
#include "generator/city_helpers.hpp"
#include "generator/seeds.hpp"
#include "generator/street_network.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace lrp {
namespace {

using testing::allProbabilities;
using testing::countStreets;
using testing::nodeAtPosition;
using testing::outDegree;
using testing::seedAfterDraws;

// Ordinary and cluster blocks get the same values, so the cluster does not stand out. With y = 1
// and the rest 0, a city of 4 x 9 blocks has its 40 horizontal sides cut and each of its 36 blocks
// crossed by one link: 50 + 40 = 90 nodes and 85 + 40 + 36 = 161 streets.
GenerationParameters onlyCuts(float y, float x, float diag, float anti) {
    GenerationParameters p = allProbabilities(0.5f);
    p.pCutY = p.pCutYCluster = y;
    p.pCutX = p.pCutXCluster = x;
    p.pCutDiag = p.pCutDiagCluster = diag;
    p.pCutAnti = p.pCutAntiCluster = anti;
    return p;
}

// The cluster's own cuts stay at 1. On 4 x 9 blocks a single block is cut: 4 midpoints and a
// centre make 50 + 5 = 55 nodes, 4 split sides and 8 spokes make 85 + 12 = 97 streets.
GenerationParameters onlyClusterCuts() {
    GenerationParameters p = allProbabilities(1.0f);
    p.pCutY = p.pCutX = p.pCutDiag = p.pCutAnti = 0.0f;
    return p;
}

struct ShapeCase {
    const char* name;
    uint32_t seed;
    GenerationParameters params;
    int blocksX, blocksY, nodes, streets;
};

class StreetNetworkShape : public ::testing::TestWithParam<ShapeCase> {};

// Links only between current nodes, both ways, never a loop; nodes numbered
// in grid order at their grid coordinates; every node reachable from node 1.
void expectSoundNetwork(const Store& s, const StreetGrid& g) {
    const int positions = g.GridRows * g.GridCols;
    std::vector<bool> isNode(positions + 1, false);
    for (int n = 1; n <= s.NbNodes; ++n) {
        const int pos = s.NodeIndex[n];
        if (n > 1) {
            EXPECT_LT(s.NodeIndex[n - 1], pos);
        }
        // Positions run row by row from 1, 100 units apart. With 9 columns, position 11 is row 2,
        // column 2, so its point is (100, 100).
        EXPECT_EQ(s.Coord[n], (Point{(pos - 1) % g.GridCols * 100, (pos - 1) / g.GridCols * 100}));
        isNode[pos] = true;
    }
    for (int p = 1; p <= positions; ++p) {
        for (int q = 1; q <= positions; ++q) {
            const long double cost = s.LinkCost[p][q];
            ASSERT_TRUE(cost == kNoLink || cost == kLink) << p << "," << q;
            if (cost == kNoLink) continue;
            EXPECT_TRUE(isNode[p] && isNode[q] && p != q) << p << "," << q;
            EXPECT_EQ(s.LinkCost[q][p], kLink) << p << "," << q;
        }
    }
    std::vector<int> stack{1};
    std::vector<bool> reached(s.NbNodes + 1, false);
    // Nodes are marked when pushed, not when popped, so each enters the stack once and count is
    // exact.
    reached[1] = true;
    int count = 1;
    while (!stack.empty()) {
        const int u = stack.back();
        stack.pop_back();
        for (int v = 1; v <= s.NbNodes; ++v) {
            if (reached[v] || !s.hasLink(u, v)) continue;
            reached[v] = true;
            ++count;
            stack.push_back(v);
        }
    }
    EXPECT_EQ(count, s.NbNodes);
}

TEST_P(StreetNetworkShape, CountsDrawsAndSoundness) {
    const ShapeCase& c = GetParam();
    auto store = Store::create();
    RandomSource random(c.seed);
    const StreetGrid grid = BuildStreetNetwork(*store, random, c.params);
    EXPECT_EQ(store->NbBlocksX, c.blocksX);
    EXPECT_EQ(store->NbBlocksY, c.blocksY);
    EXPECT_EQ(store->NbNodes, c.nodes);
    EXPECT_EQ(countStreets(*store), c.streets);
    // The number of draws depends on the block counts alone: 4 x 9 blocks take 6 + 144 = 150
    // whether no side or every side is cut. Skipping a draw because its probability is 0 would
    // fail here.
    EXPECT_EQ(random.seed(), seedAfterDraws(c.seed, 6 + 4 * c.blocksX * c.blocksY));
    EXPECT_EQ(grid.GridRows, 2 * c.blocksY + 1);
    EXPECT_EQ(grid.GridCols, 2 * c.blocksX + 1);
    expectSoundNetwork(*store, grid);
}

// Counts for uniform probabilities follow from the block counts bx x by:
// corners (bx+1)(by+1), sides bx(by+1) + by(bx+1); a cut side has two half
// links, a fully cut block eight spokes.
INSTANTIATE_TEST_SUITE_P(
    Cities, StreetNetworkShape,
    ::testing::Values(
        ShapeCase{"NoCuts", seeds::kFourByNineBlocks, allProbabilities(0.0f), 4, 9, 50, 85},
        ShapeCase{"AllCuts", seeds::kFourByNineBlocks, allProbabilities(1.0f), 4, 9, 171, 458},
        ShapeCase{"OnlyYCuts", seeds::kFourByNineBlocks, onlyCuts(1, 0, 0, 0), 4, 9, 90, 161},
        ShapeCase{"OnlyClusterCut", seeds::kFourByNineBlocks, onlyClusterCuts(), 4, 9, 55, 97},
        ShapeCase{"NoClusterWhenOneBlockWide", seeds::kOneBlockWide, onlyClusterCuts(), 1, 9, 20,
                  28},
        ShapeCase{"SlidersUntouched", seeds::kFirstNewGraph, allProbabilities(0.5f), 6, 3, 76, 159},
        ShapeCase{"LargestCity", seeds::kTenByTenBlocks, allProbabilities(1.0f), 10, 10, 441,
                  1240}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreetNetwork, EveryCentreHasEightSpokesWhenFullyCut) {
    auto store = Store::create();
    RandomSource random(seeds::kFourByNineBlocks);
    const StreetGrid grid = BuildStreetNetwork(*store, random, allProbabilities(1.0f));
    // Block (i, j) has its centre at row 2i, column 2j. Each of the four cuts through it adds two
    // spokes.
    for (int i = 1; i <= store->NbBlocksY; ++i)
        for (int j = 1; j <= store->NbBlocksX; ++j)
            EXPECT_EQ(outDegree(*store, nodeAtPosition(*store, grid.pos(2 * i, 2 * j))), 8);
}

TEST(StreetNetwork, FirstNewGraphNumbersTheTopRow) {
    auto store = Store::create();
    RandomSource random(seeds::kFirstNewGraph);
    BuildStreetNetwork(*store, random, allProbabilities(0.5f));
    // In the top row a position is simply its column, and x is 100 times one less. Position 2 is
    // missing because the first block's top side is uncut, so node 2 is the corner at x = 200.
    const int positions[] = {1, 3, 4, 5, 6, 7, 8};
    const int xs[] = {0, 200, 300, 400, 500, 600, 700};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(store->NodeIndex[n], positions[n - 1]);
        EXPECT_EQ(store->Coord[n], (Point{xs[n - 1], 0}));
    }
}

// Ordinary blocks cut along Y and X, the cluster block (1, 2) only diagonally:
// its centre joins its own corners only, the midpoint its left neighbour laid
// joins its corners but not its centre, and the midpoint the block below lays
// later replaces the direct link along its bottom side.
TEST(StreetNetwork, CentreJoinsOnlyItsOwnCuts) {
    GenerationParameters p = onlyCuts(1, 1, 0, 0);
    p.pCutYCluster = p.pCutXCluster = 0.0f;
    p.pCutDiagCluster = p.pCutAntiCluster = 1.0f;
    auto store = Store::create();
    RandomSource random(seeds::kFourByNineBlocks);
    const StreetGrid g = BuildStreetNetwork(*store, random, p);
    auto linked = [&](int r1, int c1, int r2, int c2) {
        return store->LinkCost[g.pos(r1, c1)][g.pos(r2, c2)] == kLink;
    };
    EXPECT_EQ(outDegree(*store, nodeAtPosition(*store, g.pos(2, 4))), 4);
    for (auto [r, c] : {std::pair{1, 3}, {1, 5}, {3, 3}, {3, 5}})
        EXPECT_TRUE(linked(2, 4, r, c));
    EXPECT_TRUE(linked(2, 3, 1, 3) && linked(2, 3, 3, 3) && linked(2, 3, 2, 2));
    EXPECT_FALSE(linked(2, 3, 2, 4));
    EXPECT_TRUE(linked(1, 3, 1, 5)); // top side: nobody cut it
    EXPECT_FALSE(linked(3, 3, 3, 5));
    EXPECT_TRUE(linked(3, 4, 3, 3) && linked(3, 4, 3, 5) && linked(3, 4, 4, 4));
}

TEST(StreetNetwork, SmallerCityLeavesOlderSlotsAlone) {
    auto store = Store::create();
    RandomSource random(seeds::kTenByTenBlocks);
    BuildStreetNetwork(*store, random, allProbabilities(1.0f));
    const auto big = std::make_unique<Store>(*store);
    random.setSeed(seeds::kFourByNineBlocks);
    const StreetGrid g = BuildStreetNetwork(*store, random, allProbabilities(0.0f));
    // Link slots go stale by position, node slots by number: this city has 50 nodes on 19 x 9 =
    // 171 positions, so Coord keeps old values from 51 up, but LinkCost only where an index
    // exceeds 171.
    const int positions = g.GridRows * g.GridCols;
    for (int n = store->NbNodes + 1; n <= kMaxNode; ++n) {
        EXPECT_EQ(store->Coord[n], big->Coord[n]);
        EXPECT_EQ(store->NodeIndex[n], big->NodeIndex[n]);
    }
    int staleLinks = 0;
    for (int p = 1; p <= kMaxNode; ++p) {
        for (int q = positions + 1; q <= kMaxNode; ++q) {
            EXPECT_EQ(store->LinkCost[p][q], big->LinkCost[p][q]);
            EXPECT_EQ(store->LinkCost[q][p], big->LinkCost[q][p]);
            staleLinks += store->LinkCost[q][p] == kLink;
        }
    }
    // Without old links in that area the comparisons above would prove nothing, so at least one
    // must have survived.
    EXPECT_GT(staleLinks, 0);
}

} // namespace
} // namespace lrp
