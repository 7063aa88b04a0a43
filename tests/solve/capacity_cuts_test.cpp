// The rounded capacity inequalities: which sets the separation finds on a
// given driving, and what they do to the relaxation.
#include "solve/capacity_cuts.hpp"
#include "solve/relaxation_bound.hpp"
#include "solve_fixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

using test_support::streetRow;
using test_support::taskNode;
using test_support::wholeCents;

// Arcs of streetRow(5): 2k is k+1 -> k+2, 2k+1 is k+2 -> k+1.
std::vector<double> everyArc(double times) {
    return std::vector<double>(8, times);
}

struct SeparationCase {
    const char* what;
    int depotNode;
    std::vector<std::pair<int, int>> tasks; // node, quantity (the vehicle holds 1000)
    std::vector<double> drive;
    double routes;
    CapacitySeparation settings;
    long wantedRoutes;         // the right-hand side of the most violated cut; 0: no cut
    std::vector<int> mustHold; // nodes its set holds
    int mustNotHold;           // a node it leaves out (0: none)
};

CapacitySeparation only(bool plain, bool depots) {
    CapacitySeparation settings;
    settings.plainSets = plain;
    settings.depotSets = depots;
    return settings;
}

TEST(CapacityCuts, FindTheSetsThatTheDrivingCrossesTooRarely) {
    const SeparationCase cases[] = {
        {"a far task node reached by a hundredth of a pass",
         1,
         {{5, 10}},
         everyArc(0.01),
         1,
         {},
         1,
         {5},
         1},
        {"two task nodes of 600 share one pass",
         1,
         {{4, 600}, {5, 600}},
         {1, 1, 1, 1, 1, 1, 1, 1},
         1,
         {},
         2,
         {4, 5},
         1},
        {"two passes for them: nothing violated",
         1,
         {{4, 600}, {5, 600}},
         {2, 2, 2, 2, 2, 2, 2, 2},
         2,
         {},
         0,
         {},
         0},
        // The depot at node 2 sends 0.4 of a route to node 1: the set {1}
        // is crossed 0.4 times, and {1, 2} counts the depot's 0.4 routes.
        {"a set with the depot, counting its routes",
         2,
         {{1, 10}},
         {0.4, 0.4, 0, 0, 0, 0, 0, 0},
         0.4,
         only(false, true),
         1,
         {1, 2},
         0},
        {"plain sets only: the same cut leaves the depot out",
         2,
         {{1, 10}},
         {0.4, 0.4, 0, 0, 0, 0, 0, 0},
         0.4,
         only(true, false),
         1,
         {1},
         2},
        {"neither family",
         2,
         {{1, 10}},
         {0.4, 0.4, 0, 0, 0, 0, 0, 0},
         0.4,
         only(false, false),
         0,
         {},
         0},
    };
    for (const SeparationCase& c : cases) {
        SCOPED_TRACE(c.what);
        RoutingProblem problem = streetRow(5);
        problem.depots = {{1, c.depotNode, 5000, 100}};
        for (const auto& [node, quantity] : c.tasks)
            problem.tasks.push_back(taskNode(node, quantity));
        const std::vector<double> routes{c.routes};
        const std::vector<CapacityCut> cuts =
            separateCapacityCuts(problem, c.drive, routes, c.settings);
        if (c.wantedRoutes == 0) {
            EXPECT_TRUE(cuts.empty());
            continue;
        }
        ASSERT_FALSE(cuts.empty());
        const CapacityCut& cut = cuts.front();
        EXPECT_EQ(cut.routes, c.wantedRoutes);
        for (int node : c.mustHold)
            EXPECT_TRUE(std::binary_search(cut.nodes.begin(), cut.nodes.end(), node)) << node;
        if (c.mustNotHold != 0) {
            EXPECT_FALSE(std::binary_search(cut.nodes.begin(), cut.nodes.end(), c.mustNotHold));
        }
        // Every cut returned is violated by what it says, measured afresh.
        for (const CapacityCut& each : cuts)
            EXPECT_NEAR(each.violation,
                        static_cast<double>(each.routes) -
                            capacityCutSide(problem, each.nodes, c.drive, routes),
                        1e-9);
    }
}

// With the cuts the relaxation of a far task node drives a whole route to
// it and back, as every plan does, where its rows alone let a hundredth of
// a pass carry the load (see relaxation_test.cpp); a depot that holds 1.5
// vehicle loads must send two routes for all of it.
TEST(CapacityCuts, RaiseTheRelaxationToThePlansCost) {
    {
        SCOPED_TRACE("a far task node");
        RoutingProblem problem = streetRow(5);
        problem.depots = {{1, 1, 5000, 100}};
        problem.tasks = {taskNode(5, 10)};
        const std::optional<RelaxationBound> bound = solveRelaxation(problem, 1, {});
        ASSERT_TRUE(bound.has_value());
        EXPECT_EQ(bound->proven + bound->slack, wholeCents(100 + 10 + 800));
    }
    {
        SCOPED_TRACE("two task nodes of 600 at the far end");
        RoutingProblem problem = streetRow(5);
        problem.depots = {{1, 1, 5000, 100}};
        problem.tasks = {taskNode(4, 600), taskNode(5, 600)};
        // Two routes, 1 -> 4 -> 1 (600) and 1 -> 5 -> 1 (800).
        const std::optional<RelaxationBound> bound = solveRelaxation(problem, 2, {});
        ASSERT_TRUE(bound.has_value());
        EXPECT_EQ(bound->proven + bound->slack, wholeCents(100 + 20 + 1400));
    }
}

} // namespace
} // namespace lrp::solve
