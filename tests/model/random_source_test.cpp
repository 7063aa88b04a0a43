/*
 * Pins exact results for the random sequence, the slider-to-probability mapping and the store's
 * index checks, so a changed constant or bound shows up here.
 */
#include "model/generation_parameters.hpp"
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <gtest/gtest.h>

namespace lrp {

TEST(RandomSource, StepsFromZero) {
    RandomSource random(0);
    // Seed 0 gives 1 and seed 1 gives 134775814, so a step multiplies by 134775813, adds 1 and
    // keeps the low 32 bits.
    const uint32_t expected[] = {1u, 134775814u, 3698175007u};
    for (uint32_t want : expected) {
        random.randomInt(1);
        EXPECT_EQ(random.seed(), want);
    }
}

TEST(RandomSource, FirstNewGraphDraws) {
    RandomSource random(123456790);
    EXPECT_EQ(random.randomInt(10), 5);
    EXPECT_EQ(random.randomInt(10), 2);
}

TEST(RandomSource, ZeroBoundStillAdvances) {
    RandomSource random(7);
    EXPECT_EQ(random.randomInt(0), 0);
    // The step is taken even though the result can only be 0, so a zero bound still shifts the
    // draws that follow.
    EXPECT_NE(random.seed(), 7u);
}

TEST(RandomSource, ChanceBoundaries) {
    RandomSource random(99);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(random.chance(0.0f));
        EXPECT_TRUE(random.chance(1.0f));
    }
}

TEST(GenerationParameters, SlidersGiveProbabilities) {
    EXPECT_EQ(sliderProbability(10), 0.5f);
    EXPECT_EQ(sliderProbability(0), 0.0f);
    EXPECT_EQ(sliderProbability(20), 1.0f);
    EXPECT_EQ(sliderProbability(2), 0.1f); // the single nearest to 0.1
    EXPECT_THROW(sliderProbability(21), RangeError);

    SliderPositions sliders = kDefaultSliders;
    // Slider 0 drives both pCutX and pCutY: 3 / 20 = 0.15. The others stay at 0.5, which is
    // position 10.
    sliders[0] = 3;
    const GenerationParameters p = parametersFromSliders(sliders);
    EXPECT_EQ(p.pCutY, p.pCutX);
    EXPECT_EQ(p.pCutY, sliderProbability(3));
    for (float v : {p.pCutDiag, p.pCutAnti, p.pCutYCluster, p.pCutXCluster, p.pCutDiagCluster,
                    p.pCutAntiCluster, p.p1dir, p.prSide, p.prNode, p.pEdge})
        EXPECT_EQ(v, 0.5f);
}

TEST(Store, IndexesAreChecked) {
    auto store = Store::create();
    EXPECT_EQ(store->TruckRange, 999999);
    EXPECT_NO_THROW(store->Coord[441]);
    EXPECT_THROW(store->Coord[442], RangeError);
    // Slot 0 is refused as well as 51: hubs count from 1.
    EXPECT_THROW(store->HubRank[0], RangeError);
    EXPECT_THROW(store->HubRank[51], RangeError);
    EXPECT_THROW(store->LinkCost[3][-1], RangeError);
    EXPECT_THROW(store->Arcs[3201], RangeError);
}

} // namespace lrp
