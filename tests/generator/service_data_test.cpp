#include "generator/city_helpers.hpp"
#include "generator/orient_streets.hpp"
#include "generator/service_data.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace lrp {
namespace {

using testing::allProbabilities;
using testing::seedAfterDraws;

// A store holding only what this stage reads: nodes at the given positions
// (grid position number = node number) and the given directed links.
std::unique_ptr<Store> craftStore(const std::vector<Point>& coords,
                                  const std::vector<std::pair<int, int>>& links) {
    auto store = Store::create();
    store->NbNodes = static_cast<uint16_t>(coords.size());
    for (int n = 1; n <= store->NbNodes; ++n) {
        store->Coord[n] = coords[n - 1];
        store->NodeIndex[n] = static_cast<uint16_t>(n);
        for (int m = 0; m <= kMaxNode; ++m)
            store->LinkCost[n][m] = kNoLink;
    }
    for (auto [from, to] : links)
        store->LinkCost[from][to] = kLink;
    RebuildSuccLists(*store); // as the orientation stage leaves them
    return store;
}

// Two-way streets 1-2, 1-3 and 2-4, and the one-way street 3 -> 4.
std::unique_ptr<Store> craftRing() {
    return craftStore({{0, 0}, {200, 3}, {-5, 190}, {210, 205}},
                      {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 4}, {4, 2}, {3, 4}});
}

// The first seed whose first draw RandomInt(bound) gives `value`.
uint32_t seedWithFirstDraw(int32_t bound, int32_t value) {
    for (uint32_t seed = 0;; ++seed)
        if (RandomSource(seed).randomInt(bound) == value) return seed;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct LengthCase {
    Point to;
    int32_t stretch; // the RandomInt(11) draw
    double longueur, duree;
};

class ArcLength : public ::testing::TestWithParam<LengthCase> {};

// Expected values worked out with exact rational arithmetic, rounding to 64
// significant bits at every step and to 53 where a double is stored. Plain
// double arithmetic misses each of them by one unit in the last place.
TEST_P(ArcLength, IsWorkedOutInExtendedPrecision) {
    const LengthCase& c = GetParam();
    auto store = craftStore({{0, 0}, c.to}, {{1, 2}});
    RandomSource random(seedWithFirstDraw(11, c.stretch));
    BuildServiceData(*store, random, allProbabilities(0.5f));
    ASSERT_EQ(store->NbArcs, 1);
    EXPECT_TRUE(sameBits(store->Arcs[1].Longueur, c.longueur)) << store->Arcs[1].Longueur;
    EXPECT_TRUE(sameBits(store->Arcs[1].Duree, c.duree)) << store->Arcs[1].Duree;
}

INSTANTIATE_TEST_SUITE_P(
    Streets, ArcLength,
    ::testing::Values(LengthCase{{7, 0}, 8, 0x1.e3d70a3d70a3dp+2, 0x1.5c5d63886594bp+0},
                      LengthCase{{5, 3}, 10, 0x1.9a7fbf578cd99p+2, 0x1.278f2d9b32364p+0},
                      LengthCase{{6, 1}, 8, 0x1.a470c7a0fb067p+2, 0x1.2eb799f906a88p+0}));

struct TaskCase {
    const char* name;
    float prSide, prNode;
};

class RingService : public ::testing::TestWithParam<TaskCase> {};

// Arcs follow the links in (From, To) order; a two-way street's arcs share
// the values of the lower numbered one; sides and nodes needing service
// follow their probabilities, node 1 never has a task, and each depot takes
// its node's quantity but leaves the rest of its task record.
TEST_P(RingService, ArcsTasksAndDepots) {
    const TaskCase& c = GetParam();
    auto store = craftRing();
    for (int n = 0; n <= kMaxNode; ++n)
        for (int m = 0; m <= kMaxNode; ++m)
            store->LinkRequired[n][m] = 1;
    store->NodeTask[1].Rank = 77;
    GenerationParameters params = allProbabilities(0.5f);
    params.prSide = c.prSide;
    params.prNode = c.prNode;
    RandomSource random(2024);
    const ServiceTotals totals = BuildServiceData(*store, random, params);

    const std::pair<int, int> arcs[] = {{1, 2}, {1, 3}, {2, 1}, {2, 4}, {3, 1}, {3, 4}, {4, 2}};
    ASSERT_EQ(store->NbArcs, 7);
    for (int a = 1; a <= 7; ++a) {
        EXPECT_EQ(store->Arcs[a].From, arcs[a - 1].first);
        EXPECT_EQ(store->Arcs[a].To, arcs[a - 1].second);
    }
    for (auto [p, q] : {std::pair{1, 3}, {2, 5}, {4, 7}})
        EXPECT_EQ(store->Arcs[p], (ArcRecord{store->Arcs[q].To, store->Arcs[q].From,
                                             store->Arcs[q].Longueur, store->Arcs[q].Duree}));
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(store->LinkRequired[n][m], store->hasLink(n, m) && n != m ? c.prSide : 0);

    EXPECT_EQ(store->NodeRequired[1], 0);
    EXPECT_EQ(store->NodeTask[1].Rank, 77);
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(store->NodeRequired[n], c.prNode);
    EXPECT_EQ(totals.MaxQty == 0, c.prNode == 0.0f);
    int32_t capacities = 0;
    for (int h = 1; h <= store->NbDepots; ++h) {
        const int node = store->HubRank[h];
        ASSERT_TRUE(node >= 1 && node <= 3);
        EXPECT_EQ(store->NodeTask[node].Qty, 0);
        if (node != 1) {
            EXPECT_EQ(store->NodeTask[node].Duree > 0, c.prNode == 1.0f);
        }
        capacities += store->HubCapacity[h];
        const bool covered = capacities > 1.1L * totals.TotalQty;
        EXPECT_EQ(covered, h == store->NbDepots);
    }
    EXPECT_GE(store->TruckCapacity, 3 * totals.MaxQty);
    EXPECT_LT(store->TruckCapacity, 2000);
}

INSTANTIATE_TEST_SUITE_P(Probabilities, RingService,
                         ::testing::Values(TaskCase{"NothingToServe", 0.0f, 0.0f},
                                           TaskCase{"EverythingToServe", 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no node task the capacity is the first draw after the arcs and nodes,
// a single depot follows, then the vehicle cost.
TEST(ServiceData, NoTaskDrawOrder) {
    auto store = craftRing();
    GenerationParameters params = allProbabilities(0.0f);
    RandomSource random(99);
    BuildServiceData(*store, random, params);
    RandomSource replay(seedAfterDraws(99, 2 * 7 + 4));
    EXPECT_EQ(store->TruckCapacity, replay.randomInt(2000));
    EXPECT_EQ(store->NbDepots, 1);
    EXPECT_EQ(store->HubCapacity[1], replay.randomInt(4800) + 200);
    replay.randomInt(4800);
    if (replay.randomInt(100) >= 10) replay.randomInt(100);
    EXPECT_EQ(store->HubRank[1], replay.randomInt(3) + 1);
    EXPECT_EQ(store->TruckCost, replay.randomInt(1667));
    EXPECT_EQ(random.seed(), replay.seed());
}

// 441 unlinked nodes, all but node 1 with a task: the seed 13 needs exactly
// the 50 depots the tables hold, the seed 1 would need a 51st.
TEST(ServiceData, DepotLimit) {
    std::vector<Point> coords(kMaxNode);
    auto store = craftStore(coords, {});
    GenerationParameters params = allProbabilities(1.0f);
    RandomSource enough(13);
    BuildServiceData(*store, enough, params);
    EXPECT_EQ(store->NbDepots, 50);

    RandomSource tooFew(1);
    try {
        BuildServiceData(*store, tooFew, params);
        FAIL() << "a 51st depot was needed";
    } catch (const DepotLimitError& e) {
        EXPECT_STREQ(e.notice(), "grosse connerie sur le hubs");
        EXPECT_STREQ(e.what(), "Erreur de vérification d'étendue");
    }
    EXPECT_EQ(store->NbDepots, 50);
}

} // namespace
} // namespace lrp
