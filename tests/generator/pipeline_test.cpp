/*
 * Runs the whole instance generation on fixed seeds and checks the stores it fills. One test
 * compares a city with figures worked out by hand. The others compare two stores: two runs from
 * one seed, a small city generated over a large one, and the atomic variant against a copy or an
 * in-place run. GenerateInstance overwrites the store it is given, so tests that need an earlier
 * state copy it before the next run. expectSameInstance stays mostly within the counts; tests that
 * care about the slots above look there themselves.
 */
#include "generator/city_helpers.hpp"
#include "generator/pipeline.hpp"
#include "generator/seeds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace lrp {
namespace {

using testing::allProbabilities;
using testing::countStreets;

// The sliders of the largest city: every block fully cut, every street a
// candidate for one way, half the sides and nodes to serve.
GenerationParameters largestCity() {
    GenerationParameters p = allProbabilities(1.0f);
    // Left at 1 like the rest, these three make the ten by ten city run out of depots, which the
    // failure test below counts on; at one half the same seed succeeds.
    p.prSide = p.prNode = p.pEdge = 0.5f;
    return p;
}

// Compares memory, not values: 0.0 and -0.0 differ, and two NaNs with the same bits are equal. A
// smaller size leaves out trailing bytes that carry no value.
template <typename T> bool sameBytes(const T& a, const T& b, size_t size = sizeof(T)) {
    return std::memcmp(&a, &b, size) == 0;
}

// Every table within the counts, reals bit for bit (extended reals on their
// ten significant bytes).
void expectSameInstance(const Store& a, const Store& b) {
    // These counts bound the loops below for both stores, so a mismatch ends the comparison here.
    // ASSERT leaves only this helper: the calling test goes on.
    ASSERT_EQ(a.NbNodes, b.NbNodes);
    ASSERT_EQ(a.NbArcs, b.NbArcs);
    ASSERT_EQ(a.NbDepots, b.NbDepots);
    EXPECT_EQ(a.NbBlocksX, b.NbBlocksX);
    EXPECT_EQ(a.NbBlocksY, b.NbBlocksY);
    for (int n = 0; n <= kMaxNode; ++n)
        EXPECT_EQ(a.BaseCoord[n], b.BaseCoord[n]) << n;
    for (int n = 1; n <= a.NbNodes; ++n) {
        EXPECT_EQ(a.Coord[n], b.Coord[n]);
        EXPECT_EQ(a.NodeIndex[n], b.NodeIndex[n]);
        EXPECT_EQ(a.NodeTask[n].Rank, b.NodeTask[n].Rank);
        EXPECT_EQ(a.NodeTask[n].Qty, b.NodeTask[n].Qty);
        EXPECT_TRUE(sameBytes(a.NodeTask[n].Duree, b.NodeTask[n].Duree));
        EXPECT_EQ(a.NodeRequired[n], b.NodeRequired[n]);
        ASSERT_EQ(a.nbSucc(n), b.nbSucc(n));
        for (int j = 1; j <= a.nbSucc(n); ++j)
            EXPECT_EQ(a.Succ[n][j], b.Succ[n][j]);
        for (int m = 1; m <= a.NbNodes; ++m) {
            // LinkCost is indexed by grid position, reached through each store's own NodeIndex,
            // while LinkRequired takes node numbers directly.
            const long double& x = a.LinkCost[a.NodeIndex[n]][a.NodeIndex[m]];
            EXPECT_TRUE(sameBytes(x, b.LinkCost[b.NodeIndex[n]][b.NodeIndex[m]], 10));
            EXPECT_EQ(a.LinkRequired[n][m], b.LinkRequired[n][m]);
        }
    }
    for (int k = 1; k <= a.NbArcs; ++k) {
        EXPECT_EQ(a.Arcs[k].From, b.Arcs[k].From);
        EXPECT_EQ(a.Arcs[k].To, b.Arcs[k].To);
        EXPECT_TRUE(sameBytes(a.Arcs[k].Longueur, b.Arcs[k].Longueur));
        EXPECT_TRUE(sameBytes(a.Arcs[k].Duree, b.Arcs[k].Duree));
    }
    for (int h = 1; h <= a.NbDepots; ++h) {
        EXPECT_EQ(a.HubCapacity[h], b.HubCapacity[h]);
        EXPECT_EQ(a.HubCost[h], b.HubCost[h]);
        EXPECT_EQ(a.HubRank[h], b.HubRank[h]);
    }
    EXPECT_EQ(a.TruckCapacity, b.TruckCapacity);
    EXPECT_EQ(a.TruckRange, b.TruckRange);
    EXPECT_EQ(a.TruckCost, b.TruckCost);
}

// The division gives the double closest to the two-decimal number, the same one a literal stands
// for: 23019 / 100 is 230.19, so EXPECT_EQ needs no tolerance.
double toHundredths(double x) {
    return std::round(x * 100) / 100;
}

// The first instance of the series with every slider untouched but no
// one-way streets, worked out by hand.
TEST(GenerateInstance, FirstNewGraphWithoutOneWayStreets) {
    GenerationParameters params = allProbabilities(0.5f);
    params.p1dir = 0.0f;
    auto store = Store::create();
    RandomSource random(seeds::kFirstNewGraph);
    const ServiceTotals totals = GenerateInstance(*store, random, params);
    const Store& s = *store;

    EXPECT_EQ(s.NbBlocksX, 6);
    EXPECT_EQ(s.NbBlocksY, 3);
    EXPECT_EQ(s.NbNodes, 76);
    EXPECT_EQ(countStreets(s), 159);
    EXPECT_EQ(s.NbArcs, 318);
    EXPECT_EQ(s.Arcs[1], (ArcRecord{1, 2, s.Arcs[1].Longueur, s.Arcs[1].Duree}));
    EXPECT_EQ(toHundredths(s.Arcs[1].Longueur), 230.19);
    EXPECT_EQ(toHundredths(s.Arcs[1].Duree), 41.43);
    // Arcs are in (From, To) order, so arcs 1 to 3 leave node 1 and arc 4 is the way back of arc
    // 1, with the same length and duration.
    EXPECT_EQ(s.Arcs[4], (ArcRecord{2, 1, s.Arcs[1].Longueur, s.Arcs[1].Duree}));

    int taskNodes = 0, keptQuantities = 0;
    for (int n = 1; n <= s.NbNodes; ++n) {
        taskNodes += s.NodeRequired[n];
        keptQuantities += s.NodeTask[n].Qty > 0;
    }
    EXPECT_EQ(taskNodes, 41);
    EXPECT_EQ(keptQuantities, 37);
    EXPECT_EQ(totals.TotalQty, 12163);
    EXPECT_EQ(s.TruckCapacity, 1785);

    // Depots are added until their capacities exceed 1.1 times the total quantity. Here that is
    // 1.1 x 12163 = 13379.3: the first six add up to 13007, so a seventh is needed and brings
    // 16209.
    const int ranks[] = {8, 75, 5, 58, 19, 45, 6};
    const int capacities[] = {2189, 405, 4673, 1233, 1583, 2924, 3202};
    const int costs[] = {17544, 4401, 4347, 8872, 4046, 2994, 1069};
    ASSERT_EQ(s.NbDepots, 7);
    for (int h = 1; h <= 7; ++h) {
        EXPECT_EQ(s.HubRank[h], ranks[h - 1]) << "depot " << h;
        EXPECT_EQ(s.HubCapacity[h], capacities[h - 1]) << "depot " << h;
        EXPECT_EQ(s.HubCost[h], costs[h - 1]) << "depot " << h;
    }
    EXPECT_EQ(s.TruckCost, 1000);
}

TEST(GenerateInstance, SameSeedSameInstance) {
    auto first = Store::create();
    auto second = Store::create();
    RandomSource randomFirst(seeds::kFirstNewGraph);
    RandomSource randomSecond(seeds::kFirstNewGraph);
    const GenerationParameters params = allProbabilities(0.5f);
    std::vector<int> progress;
    // Only this run reports progress, so the comparison also shows that reporting neither draws
    // random numbers nor changes the instance.
    GenerateInstance(*first, randomFirst, params, {[&](int p) { progress.push_back(p); }});
    GenerateInstance(*second, randomSecond, params);
    expectSameInstance(*first, *second);
    EXPECT_EQ(randomFirst.seed(), randomSecond.seed());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
}

// Slots above the new counts keep the larger city's values; BaseCoord is
// copied whole, so its upper slots take the larger city's jittered positions.
TEST(GenerateInstance, SmallerCityAfterLargestKeepsStaleSlots) {
    auto store = Store::create();
    RandomSource random(seeds::kTenByTenBlocks);
    GenerateInstance(*store, random, largestCity());
    ASSERT_EQ(store->NbNodes, 441);
    const auto big = std::make_unique<Store>(*store);
    random.setSeed(seeds::kFourByNineBlocks);
    GenerateInstance(*store, random, allProbabilities(0.0f));
    const Store& s = *store;
    ASSERT_EQ(s.NbNodes, 50);
    for (int n = s.NbNodes + 1; n <= kMaxNode; ++n) {
        EXPECT_EQ(s.Coord[n], big->Coord[n]);
        EXPECT_EQ(s.BaseCoord[n], big->Coord[n]);
        EXPECT_EQ(s.NodeIndex[n], big->NodeIndex[n]);
        EXPECT_EQ(s.NodeTask[n], big->NodeTask[n]);
        EXPECT_EQ(s.NodeRequired[n], big->NodeRequired[n]);
        EXPECT_EQ(s.nbSucc(n), big->nbSucc(n));
    }
    for (int k = s.NbArcs + 1; k <= big->NbArcs; ++k)
        EXPECT_EQ(s.Arcs[k], big->Arcs[k]);
    // With nothing to serve a single depot is enough, so the slots from 2 up must still hold the
    // larger city's nodes.
    for (int h = s.NbDepots + 1; h <= big->NbDepots; ++h)
        EXPECT_EQ(s.HubRank[h], big->HubRank[h]);
}

// Every block fully cut and every node but node 1 to serve: the largest city
// needs more than 50 depots.
TEST(generateInstanceAtomically, FailureLeavesStoreAndSeedAlone) {
    auto current = Store::create();
    auto scratch = Store::create();
    RandomSource random(seeds::kFirstNewGraph);
    GenerateInstance(*current, random, allProbabilities(0.5f));
    const auto before = std::make_unique<Store>(*current);
    Store* const currentAddress = current.get();

    random.setSeed(seeds::kTenByTenBlocks);
    EXPECT_THROW(generateInstanceAtomically(current, scratch, random, allProbabilities(1.0f)),
                 DepotLimitError);
    // The street stage alone draws 6 + 4 x 10 x 10 = 406 numbers before the depots fail, so an
    // unchanged seed shows that none of those draws reached the caller's source.
    EXPECT_EQ(random.seed(), seeds::kTenByTenBlocks);
    // The address rules out a swap, the byte comparison a partial write into the current store.
    EXPECT_EQ(current.get(), currentAddress);
    EXPECT_EQ(std::memcmp(current.get(), before.get(), sizeof(Store)), 0);
}

// Success swaps the stores, and the result is what an in-place run on the
// old instance gives, stale slots included.
TEST(generateInstanceAtomically, SuccessSwapsInTheNewInstance) {
    auto current = Store::create();
    auto scratch = Store::create();
    RandomSource random(seeds::kTenByTenBlocks);
    GenerateInstance(*current, random, largestCity());
    auto inPlace = std::make_unique<Store>(*current);
    Store* const scratchAddress = scratch.get();

    random.setSeed(seeds::kFirstNewGraph);
    RandomSource randomInPlace(seeds::kFirstNewGraph);
    generateInstanceAtomically(current, scratch, random, allProbabilities(0.5f));
    GenerateInstance(*inPlace, randomInPlace, allProbabilities(0.5f));
    EXPECT_EQ(current.get(), scratchAddress);
    expectSameInstance(*current, *inPlace);
    // Goes past the new city's nodes. The scratch store began without the old city, so these slots
    // match only if its values were carried over before the run.
    for (int n = 0; n <= kMaxNode; ++n)
        EXPECT_EQ(current->Coord[n], inPlace->Coord[n]);
    EXPECT_EQ(random.seed(), randomInPlace.seed());
}

} // namespace
} // namespace lrp
