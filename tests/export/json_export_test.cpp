// The JSON export read back on the largest city: the lists are the store's,
// and every length and time is the one the checker adds up, to the cent.
#include "cities.hpp"
#include "export/formats.hpp"
#include "problem/problem.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lrp::exporting {

TEST(JsonExport, LargestCityCarriesTheCheckersFigures) {
    const InstanceTables& t = test_support::largestCityTables();
    ASSERT_EQ(t.nodes.size(), 441u);
    const nlohmann::json doc = nlohmann::json::parse(jsonText(t));
    // Rebuilt from the same seed and sliders as the tables, so the checker's problem is computed
    // from the store and not from the exported figures.
    const LoadedInstance city = rebuildInstance(123456833, test_support::kLargestSliders);
    const problem::Problem checker = problem::buildProblem(*city.store);

    ASSERT_EQ(doc["arcs"].size(), checker.arcs.size());
    // Arc k must be the same arc in the JSON, the tables and the checker's list, so their order is
    // part of the check. Values are compared without tolerance: the text must carry enough digits
    // to read back the same double.
    for (std::size_t k = 0; k < t.arcs.size(); ++k) {
        const nlohmann::json& arc = doc["arcs"][k];
        ASSERT_EQ(arc["length"].get<double>(), checker.arcs[k].length) << k;
        ASSERT_EQ(arc["travel_time"].get<double>(), checker.arcs[k].time) << k;
        ASSERT_EQ(arc["from"], checker.arcs[k].from);
        ASSERT_EQ(arc["required"], checker.arcs[k].required);
        ASSERT_EQ(arc["two_way"], t.arcs[k].twoWay);
    }
    ASSERT_EQ(doc["nodes"].size(), 441u);
    // Nodes are numbered from 1 and the JSON list is indexed from 0.
    for (const problem::TaskNode& task : checker.taskNodes)
        ASSERT_EQ(doc["nodes"][task.node - 1]["service_time"].get<double>(), task.serviceTime)
            << task.node;
    EXPECT_EQ(doc["depots"].size(), t.depots.size());
    EXPECT_EQ(doc["totals"]["task_nodes"], t.taskNodeCount());
    EXPECT_EQ(doc["totals"]["required_arcs"], t.requiredArcCount());
    EXPECT_EQ(doc["sliders"], nlohmann::json({20, 20, 20, 20, 20, 10, 10, 10}));
    // A probability is the single-precision value generation compared with.
    EXPECT_EQ(doc["probabilities"]["p_cut_y"].get<double>(), 1.0);
    // Slider 20 gives 1.0 and slider 10 gives 0.5. Both are exact in single precision, so they
    // cannot show the widening; the next test uses 0.1 for that.
    EXPECT_EQ(doc["probabilities"]["pr_side"].get<double>(), 0.5);
}

TEST(JsonExport, SliderProbabilitiesAreTheSinglesWidened) {
    // A copy, because the default tables are one shared object that other tests read.
    InstanceTables t = test_support::defaultCityTables();
    t.sliders = {2, 10, 10, 10, 10, 10, 10, 10};
    // The probabilities are stored apart from the sliders and must be recomputed after a change.
    t.probabilities = parametersFromSliders(t.sliders);
    const nlohmann::json doc = nlohmann::json::parse(jsonText(t));
    // Slider 2 gives 0.1f, which widens to about 0.1000000015, not to the double 0.1.
    EXPECT_EQ(doc["probabilities"]["p_cut_y"].get<double>(), static_cast<double>(0.1f));
    EXPECT_NE(doc["probabilities"]["p_cut_y"].get<double>(), 0.1);
}

} // namespace lrp::exporting
