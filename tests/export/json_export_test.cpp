// The JSON export read back: every real is the stored double, bit for bit,
// and the lists are the store's, on the largest city.
#include "cities.hpp"
#include "export/formats.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lrp::exporting {

TEST(JsonExport, LargestCityReadsBackExactly) {
    const InstanceTables& t = test_support::largestCityTables();
    ASSERT_EQ(t.nodes.size(), 441u);
    const nlohmann::json doc = nlohmann::json::parse(jsonText(t));

    ASSERT_EQ(doc["arcs"].size(), t.arcs.size());
    for (std::size_t k = 0; k < t.arcs.size(); ++k) {
        const nlohmann::json& arc = doc["arcs"][k];
        ASSERT_EQ(arc["length"].get<double>(), t.arcs[k].length) << k;
        ASSERT_EQ(arc["travel_time"].get<double>(), t.arcs[k].travelTime) << k;
        ASSERT_EQ(arc["from"], t.arcs[k].from);
        ASSERT_EQ(arc["required"], t.arcs[k].required);
        ASSERT_EQ(arc["two_way"], t.arcs[k].twoWay);
    }
    ASSERT_EQ(doc["nodes"].size(), 441u);
    for (std::size_t k = 0; k < t.nodes.size(); ++k)
        ASSERT_EQ(doc["nodes"][k]["service_time"].get<double>(), t.nodes[k].serviceTime) << k;
    EXPECT_EQ(doc["depots"].size(), t.depots.size());
    EXPECT_EQ(doc["totals"]["task_nodes"], t.taskNodeCount());
    EXPECT_EQ(doc["totals"]["required_arcs"], t.requiredArcCount());
    EXPECT_EQ(doc["sliders"], nlohmann::json({20, 20, 20, 20, 20, 10, 10, 10}));
    // A probability is the single-precision value generation compared with.
    EXPECT_EQ(doc["probabilities"]["pCutY"].get<double>(), 1.0);
    EXPECT_EQ(doc["probabilities"]["prSide"].get<double>(), 0.5);
}

TEST(JsonExport, SliderProbabilitiesAreTheSinglesWidened) {
    InstanceTables t = test_support::defaultCityTables();
    t.sliders = {2, 10, 10, 10, 10, 10, 10, 10};
    t.probabilities = parametersFromSliders(t.sliders);
    const nlohmann::json doc = nlohmann::json::parse(jsonText(t));
    EXPECT_EQ(doc["probabilities"]["pCutY"].get<double>(), static_cast<double>(0.1f));
    EXPECT_NE(doc["probabilities"]["pCutY"].get<double>(), 0.1);
}

} // namespace lrp::exporting
