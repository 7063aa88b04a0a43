/*
 * Tests the orientation stage on small hand-made street graphs, where the outcome can be worked
 * out on paper, and then on random graphs against the literal stage. Each test builds a store
 * holding only a graph, runs the stage from a known seed, and checks the successor lists, the
 * progress reports or the number of draws used. The draw count matters as much as the streets,
 * since one draw more or less would change everything generated later from the same source.
 */
#include "generator/literal_orient_streets.hpp"
#include "generator/orient_streets.hpp"
#include "model/errors.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace lrp {
namespace {

// A store holding only a street graph: nodes at grid positions `positions`,
// two-way links between the listed node pairs.
std::unique_ptr<Store> graphStore(const std::vector<int>& positions,
                                  const std::vector<std::pair<int, int>>& streets) {
    auto store = Store::create();
    for (int p = 0; p <= kMaxNode; ++p)
        for (int q = 0; q <= kMaxNode; ++q)
            store->LinkCost[p][q] = kNoLink;
    store->NbNodes = static_cast<uint16_t>(positions.size());
    // Nodes count from 1, so positions[0] belongs to node 1.
    for (size_t n = 0; n < positions.size(); ++n)
        store->NodeIndex[n + 1] = static_cast<uint16_t>(positions[n]);
    for (auto [a, b] : streets) {
        // The matrix is indexed by grid position, not by node number, hence the detour through
        // NodeIndex.
        store->LinkCost[store->NodeIndex[a]][store->NodeIndex[b]] = kLink;
        store->LinkCost[store->NodeIndex[b]][store->NodeIndex[a]] = kLink;
    }
    return store;
}

// Keeps the stored order, so comparing the result checks the order of the list as well as its
// members.
std::vector<int> successors(const Store& store, int node) {
    std::vector<int> out;
    for (int j = 1; j <= store.nbSucc(node); ++j)
        out.push_back(store.Succ[node][j]);
    return out;
}

// Replays the source from one seed until it shows the other, and returns the draws that took; -1
// if 999 draws do not get there.
int drawsBetween(uint32_t from, uint32_t to) {
    RandomSource r(from);
    for (int n = 0; n < 1000; ++n) {
        if (r.seed() == to) return n;
        r.randomReal();
    }
    return -1;
}

const std::vector<std::pair<int, int>> kRing{{1, 2}, {1, 3}, {2, 4}, {3, 4}};

// In the two-way ring either direction of street 1-2 can go, so it takes r1 and r2. That choice
// fixes the way round: each of the other three streets then has just one removable direction and
// takes r1 alone, which makes 2 + 3 = 5 draws.
TEST(OrientStreets, RingBecomesOneWayRingChosenBySecondDraw) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        auto store = graphStore({1, 2, 3, 4}, kRing);
        RandomSource random(seed);
        OrientStreets(*store, random, 1.0f);
        EXPECT_EQ(drawsBetween(seed, random.seed()), 5);

        RandomSource replay(seed);
        // Skips r1 of street 1-2; the next draw is its r2, and a high one removes 1->2.
        replay.randomReal();
        const bool highSecondDraw = replay.randomReal() >= 0.5L;
        // 1->3->4->2->1 or 1->2->4->3->1
        const std::vector<std::vector<int>> expected =
            highSecondDraw ? std::vector<std::vector<int>>{{3}, {1}, {4}, {2}}
                           : std::vector<std::vector<int>>{{2}, {4}, {1}, {3}};
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(successors(*store, n), expected[n - 1]) << seed;
    }
}

TEST(OrientStreets, ProgressPositionsForFourNodes) {
    auto store = graphStore({1, 2, 3, 4}, kRing);
    RandomSource random(5);
    std::vector<int> positions;
    OrientStreets(*store, random, 0.5f, [&](int p) { positions.push_back(p); });
    // The pairs passed are 0, 3 and 5 out of 4 * 4 / 2 = 8, so 37.5 becomes 38 and 62.5 becomes
    // 62, ties going to even. The closing 100 is a report of its own.
    EXPECT_EQ(positions, (std::vector<int>{0, 38, 62, 100}));
}

TEST(OrientStreets, ZeroProbabilityDrawsOncePerStreetAndKeepsAllTwoWay) {
    auto store = graphStore({1, 3, 5, 7, 9}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {2, 5}});
    RandomSource random(77);
    OrientStreets(*store, random, 0.0f);
    // No r1 is below 0, so each of the six streets costs that one draw and none is tested for
    // removal.
    EXPECT_EQ(drawsBetween(77, random.seed()), 6);
    EXPECT_EQ(successors(*store, 2), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(successors(*store, 5), (std::vector<int>{1, 2, 4}));
}

TEST(OrientStreets, OnlyStreetToANodeStaysTwoWay) {
    // Node 4 hangs off the triangle 1-2-3 by one street.
    auto store = graphStore({1, 2, 3, 4}, {{1, 2}, {2, 3}, {1, 3}, {3, 4}});
    RandomSource random(3);
    OrientStreets(*store, random, 1.0f);
    // Removing either direction of street 3-4 would cut node 4 off, so both stay. Node 4 comes
    // last in the list of 3 because lists ascend by node number.
    EXPECT_EQ(successors(*store, 4), (std::vector<int>{3}));
    EXPECT_EQ(successors(*store, 3).back(), 4);
}

TEST(OrientStreets, DisconnectedNetworkIsFatalAndUnchanged) {
    auto store = graphStore({1, 2, 3, 4}, {{1, 2}, {3, 4}});
    RandomSource random(11);
    std::vector<int> positions;
    EXPECT_THROW(OrientStreets(*store, random, 1.0f, [&](int p) { positions.push_back(p); }),
                 FatalError);
    // Two streets, each r1 and r2 (both tests fail): four draws, nothing removed.
    EXPECT_EQ(drawsBetween(11, random.seed()), 4);
    EXPECT_EQ(successors(*store, 1), (std::vector<int>{2}));
    EXPECT_EQ(successors(*store, 4), (std::vector<int>{3}));
    // 62 is the report for i = 3; the failed connection check throws before 100 is reported.
    EXPECT_EQ(positions.back(), 62);
}

// Random street graphs: nodes on increasing grid positions, a random spanning
// path (left out now and then, so some graphs are disconnected) plus random
// extra streets.
std::unique_ptr<Store> randomGraph(RandomSource& r) {
    // 4 to 60 nodes, randomInt(m) giving 0 to m - 1. Position steps of at least 1 keep two nodes
    // from sharing a matrix row.
    const int n = 4 + r.randomInt(57);
    std::vector<int> positions;
    int pos = 0;
    for (int k = 0; k < n; ++k)
        positions.push_back(pos += 1 + r.randomInt(3));
    std::vector<std::pair<int, int>> streets;
    // About one graph in ten may lose path streets, each with a chance of one in four; the extra
    // streets can still join the pieces.
    const bool connected = r.randomInt(10) != 0;
    for (int k = 1; k < n; ++k)
        if (connected || r.randomInt(4) != 0) streets.push_back({k, k + 1});
    const int extra = r.randomInt(2 * n);
    for (int e = 0; e < extra; ++e) {
        const int a = 1 + r.randomInt(n), b = 1 + r.randomInt(n);
        // A street from a node to itself is dropped. A repeated one does no harm, as it sets the
        // same matrix entries again.
        if (a != b) streets.push_back({a, b});
    }
    auto store = graphStore(positions, streets);
    // Stale values behind the lists, as an earlier instance leaves them.
    for (int node = 0; node <= kMaxNode; ++node)
        for (int j = 1; j <= 12; ++j)
            store->Succ[node][j] = static_cast<uint16_t>(r.randomInt(400));
    return store;
}

TEST(OrientStreets, AgreesWithLiteralStageOnRandomGraphs) {
    RandomSource maker(2024);
    auto literal = Store::create(); // one for all rounds: cheaper under the sanitizers
    for (int round = 0; round < 300; ++round) {
        auto fast = randomGraph(maker);
        *literal = *fast;
        // Steps of 0.05 from 0 to 1, both ends included.
        const float p1dir = static_cast<float>(maker.randomInt(21)) / 20.0f;
        const uint32_t seed = static_cast<uint32_t>(maker.randomInt(0x7fffffff));
        RandomSource fastRandom(seed), literalRandom(seed);
        std::vector<int> fastProgress, literalProgress;
        // A disconnected graph makes a stage throw. That is noted rather than failed, so the
        // draws, reports and tables are compared after a throw too.
        bool fastFatal = false, literalFatal = false;
        try {
            OrientStreets(*fast, fastRandom, p1dir, [&](int p) { fastProgress.push_back(p); });
        } catch (const FatalError&) {
            fastFatal = true;
        }
        try {
            reference::LiteralOrientStreets(*literal, literalRandom, p1dir,
                                            [&](int p) { literalProgress.push_back(p); });
        } catch (const FatalError&) {
            literalFatal = true;
        }
        ASSERT_EQ(fastFatal, literalFatal) << round;
        ASSERT_EQ(fastRandom.seed(), literalRandom.seed()) << round;
        ASSERT_EQ(fastProgress, literalProgress) << round;
        // Compares the whole table, including the slots behind each list's count: the fast stage
        // must leave the same stale values there as the literal one.
        ASSERT_EQ(std::memcmp(&fast->Succ, &literal->Succ, sizeof fast->Succ), 0) << round;
        ASSERT_EQ(std::memcmp(&fast->LinkCost, &literal->LinkCost, sizeof fast->LinkCost), 0)
            << round;
    }
}

} // namespace
} // namespace lrp
