// The pipeline spares itself passes over the whole link matrix: links are
// mirrored and successor lists written from the links it laid. Both must
// leave the store exactly as the full passes would.
#include "generator/orient_streets.hpp"
#include "generator/street_network.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace lrp {
namespace {

void mirrorOverAllNodePairs(Store& s) {
    for (int u = 1; u <= s.NbNodes; ++u)
        for (int v = 1; v <= s.NbNodes; ++v)
            if (s.LinkCost[s.NodeIndex[u]][s.NodeIndex[v]] != kNoLink)
                s.LinkCost[s.NodeIndex[v]][s.NodeIndex[u]] =
                    s.LinkCost[s.NodeIndex[u]][s.NodeIndex[v]];
}

TEST(PipelineShortcuts, MatchFullMatrixPasses) {
    RandomSource maker(99);
    auto shortcut = Store::create();
    auto full = Store::create();
    for (int round = 0; round < 150; ++round) {
        SliderPositions sliders;
        for (int& s : sliders)
            s = maker.randomInt(21);
        RandomSource random(static_cast<uint32_t>(maker.randomInt(0x7fffffff)));
        const StreetGrid grid =
            BuildStreetNetwork(*shortcut, random, parametersFromSliders(sliders));
        writeSuccListsFromLaidLinks(*shortcut, grid);

        *full = *shortcut;
        mirrorOverAllNodePairs(*full);
        RebuildSuccLists(*full);
        ASSERT_EQ(std::memcmp(&shortcut->LinkCost, &full->LinkCost, sizeof full->LinkCost), 0)
            << round;
        ASSERT_EQ(std::memcmp(&shortcut->Succ, &full->Succ, sizeof full->Succ), 0) << round;
    }
}

} // namespace
} // namespace lrp
