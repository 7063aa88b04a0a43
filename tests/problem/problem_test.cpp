/*
 * Builds a problem from the tiny city's store, then checks its lookups, shortest paths and costs
 * against figures worked out by hand. Lengths, times and money are compared in cents, while
 * capacity and range stay in whole units. The store counts arcs from 1 and the problem from 0.
 */
#include "problem/cost.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "tiny_city.hpp"

#include <gtest/gtest.h>

namespace lrp::problem {
namespace {

TEST(Problem, ReadsTheInstanceAsTheFilePrintsIt) {
    auto store = testing::tinyCity();
    store->Arcs[1].Longueur = 100.125; // exact in binary: the file rounds it half away
    store->Arcs[1].Duree = 20.004;
    store->NodeTask[4] = {4, 0, 7.5}; // a depot's node: its time stays, its task is gone
    const Problem p = buildProblem(*store);

    EXPECT_EQ(p.nodeCount, 6);
    ASSERT_EQ(p.arcs.size(), 10u);
    // Store arc 1 becomes arc 0, and 100.125 * 100 = 10012.5 rounds up to 10013.
    EXPECT_EQ(p.arcs[0].length, 10013); // 100.13
    EXPECT_EQ(p.arcs[0].time, 2000);    // 20.00
    ASSERT_EQ(p.taskNodes.size(), 3u);
    EXPECT_EQ(p.taskNodes[1].node, 3);
    EXPECT_EQ(p.quantity[4], 0);
    // The required side 3 -> 4 is the sixth one added, hence index 5.
    EXPECT_EQ(p.requiredArcs, std::vector<int>{5});
    EXPECT_EQ(p.arcBetween(3, 4), std::optional<int>(5));
    EXPECT_EQ(p.arcBetween(4, 3), std::nullopt);
    // Node numbers outside 1 to 6 give no arc here, whereas ShortestPaths throws on them.
    EXPECT_EQ(p.arcBetween(0, 1), std::nullopt);
    EXPECT_EQ(p.arcBetween(1, 7), std::nullopt);
    EXPECT_EQ(p.vehicle.capacity, 400);
    EXPECT_EQ(p.vehicle.range, 1000);
}

TEST(Problem, TwoDepotsOnOneNodeGoToTheLowerNumber) {
    const Problem p = buildProblem(*testing::tinyCity());
    ASSERT_NE(p.depotAt(1), nullptr);
    EXPECT_EQ(p.depotAt(1)->number, 1);
    EXPECT_EQ(p.depotAt(4)->number, 2);
    EXPECT_EQ(p.depotAt(2), nullptr);
    // Depot 3 shares node 1 with depot 1, so it can be found by number but not by node.
    EXPECT_EQ(p.depotNumbered(3)->node, 1);
    EXPECT_EQ(p.depotNumbered(4), nullptr);
    EXPECT_EQ(p.depotNumbered(0), nullptr);
}

TEST(ShortestPaths, FollowTheArcsTheWayTheyRun) {
    const Problem p = buildProblem(*testing::tinyCity());
    ShortestPaths paths(p);
    struct Case {
        int from, to;
        Cents distance;         // whole units
        std::vector<int> nodes; // the path's nodes after `from`
    };
    const Case cases[] = {
        {1, 3, 160, {2, 3}}, {4, 5, 290, {1, 2, 3, 5}},
        {5, 4, 110, {3, 4}}, // the one-way side, not back through 2 and 1
        {2, 2, 0, {}},       {6, 4, 100, {1, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths.distance(c.from, c.to), wholeCents(c.distance)) << c.from << "->" << c.to;
        const auto arcs = paths.path(c.from, c.to);
        // A path from a node to itself is present but empty; only an unreachable target gives no
        // value.
        ASSERT_TRUE(arcs.has_value());
        std::vector<int> nodes;
        int at = c.from;
        for (int a : *arcs) {
            // Each arc has to start where the previous one ended, so the arcs form one connected
            // walk.
            EXPECT_EQ(p.arcs[a].from, at);
            at = p.arcs[a].to;
            nodes.push_back(at);
        }
        EXPECT_EQ(nodes, c.nodes) << c.from << "->" << c.to;
    }
    EXPECT_EQ(paths.distance(1, 6), kUnreachable);
    EXPECT_EQ(paths.path(3, 6), std::nullopt);
    EXPECT_THROW(paths.distance(0, 1), RangeError);
    EXPECT_THROW(paths.path(1, 7), RangeError);
}

TEST(Cost, OpeningCostsOncePerDepotPlusRoutesPlusLength) {
    const Problem p = buildProblem(*testing::tinyCity());
    // Depot 1 is listed twice but opened once: 500 + 200 = 700. The three routes cost 3 * 1000.
    const CostBreakdown cost = solutionCost(p, {1, 2, 1}, 3, 41250);
    EXPECT_EQ(cost.openingCost, wholeCents(700));
    EXPECT_EQ(cost.vehicleCost, wholeCents(3000));
    EXPECT_EQ(cost.total(), 411250); // 700 + 3000 + 412.50
}

} // namespace
} // namespace lrp::problem
