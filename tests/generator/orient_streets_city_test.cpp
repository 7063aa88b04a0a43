// The fast orientation stage against the literal one on generated cities:
// random seeds and slider settings, the same draws and the same final state.
#include "generator/jitter_nodes.hpp"
#include "generator/literal_orient_streets.hpp"
#include "generator/orient_streets.hpp"
#include "generator/street_network.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace lrp {
namespace {

TEST(OrientStreetsOnCities, AgreesWithLiteralStage) {
    RandomSource maker(4711);
    int compared = 0;
    auto fast = Store::create();
    auto literal = Store::create();
    for (int round = 0; round < 200; ++round) {
        SliderPositions sliders;
        for (int& s : sliders)
            s = maker.randomInt(21);
        const GenerationParameters params = parametersFromSliders(sliders);
        const uint32_t seed = static_cast<uint32_t>(maker.randomInt(0x7fffffff)) * 2u + 1u;

        RandomSource random(seed);
        BuildStreetNetwork(*fast, random, params);
        fast->BaseCoord = fast->Coord;
        JitterNodes(*fast, random);
        // Keep the literal stage to cities it can afford: it searches from
        // every node for every test.
        if (fast->NbNodes > 150) continue;
        *literal = *fast;
        ++compared;

        RandomSource literalRandom(random.seed());
        std::vector<int> fastProgress, literalProgress;
        OrientStreets(*fast, random, params.p1dir, [&](int p) { fastProgress.push_back(p); });
        reference::LiteralOrientStreets(*literal, literalRandom, params.p1dir,
                                        [&](int p) { literalProgress.push_back(p); });

        ASSERT_EQ(random.seed(), literalRandom.seed()) << "seed " << seed;
        ASSERT_EQ(fastProgress, literalProgress) << "seed " << seed;
        ASSERT_EQ(std::memcmp(&fast->Succ, &literal->Succ, sizeof fast->Succ), 0) << seed;
        ASSERT_EQ(std::memcmp(&fast->LinkCost, &literal->LinkCost, sizeof fast->LinkCost), 0)
            << "seed " << seed;
    }
    EXPECT_GT(compared, 100); // most settings must really be compared
}

} // namespace
} // namespace lrp
