// The checker at its limits, where a comparison turned the wrong way shows:
// exactly full, exactly at range, and the tie rules the docs state.
#include "evaluate/evaluation.hpp"
#include "problem/tiny_city.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace lrp::evaluate {
namespace {

problem::Route walk(std::vector<int> nodes) {
    return {0, std::move(nodes), std::nullopt};
}

Evaluation evaluated(const Store& store, const problem::Solution& solution) {
    const problem::Problem problem = problem::buildProblem(store);
    problem::ShortestPaths paths(problem);
    return evaluateSolution(problem, paths, solution);
}

std::string findingsOf(const Evaluation& e) {
    std::string text;
    for (const Finding& f : e.findings)
        text += f.text + "\n";
    return text;
}

// Route 1 drives 1-2-1 (200, load 300: node 2); route 2 drives
// 1-2-3-5-3-4-1 (400, load 350: nodes 3 and 5); 650 in all, from node 1.
const problem::Solution kTwoRoutes{{walk({1, 2, 1}), walk({1, 2, 3, 5, 3, 4, 1})}};

} // namespace

// Each limit set exactly to what the solution needs is met; one unit less
// is a fault.
TEST(CheckerLimits, ExactlyFullAndExactlyAtRange) {
    struct Case {
        const char* name;
        std::function<void(Store&)> limit;
        const char* findings; // "" for a feasible solution
    };
    const Case cases[] = {
        {"vehicle exactly full", [](Store& s) { s.TruckCapacity = 350; }, ""},
        {"vehicle one short", [](Store& s) { s.TruckCapacity = 349; },
         "route 2: load 350 exceeds the vehicle capacity 349\n"},
        {"route exactly at the range", [](Store& s) { s.TruckRange = 400; }, ""},
        {"range one short", [](Store& s) { s.TruckRange = 399; },
         "route 2: length 400.00 exceeds the vehicle range 399\n"},
        // Depots 1 and 3 share node 1.
        {"depot exactly full", [](Store& s) { s.HubCapacity[1] = 650; }, ""},
        {"both depots of the node exactly full",
         [](Store& s) { s.HubCapacity[1] = 350, s.HubCapacity[3] = 300; }, ""},
    };
    for (const Case& c : cases) {
        auto store = testing::tinyCity();
        c.limit(*store);
        const Evaluation e = evaluated(*store, kTwoRoutes);
        EXPECT_EQ(findingsOf(e), c.findings) << c.name;
        EXPECT_EQ(e.feasible(), c.findings[0] == '\0') << c.name;
    }
}

// Routes go to the lowest-numbered depot of their node that still has room:
// a depot filled exactly keeps both routes, and the other one stays closed.
TEST(CheckerLimits, DepotFilledExactlyKeepsItsRoutes) {
    auto store = testing::tinyCity();
    store->HubCapacity[1] = 650;
    const Evaluation e = evaluated(*store, kTwoRoutes);
    ASSERT_EQ(e.openDepots.size(), 1u);
    EXPECT_EQ(e.openDepots[0].number, 1);
    EXPECT_EQ(e.openDepots[0].load, 650);
    EXPECT_EQ(e.cost.total(), problem::wholeCents(500 + 2000 + 600));
}

// A task node two routes visit with the same room goes to the lower-numbered
// route, as the docs say.
TEST(CheckerLimits, TaskAssignmentTieGoesToTheLowerNumberedRoute) {
    auto store = testing::tinyCity();
    const problem::Solution solution{
        {walk({1, 2, 1}), walk({1, 2, 1}), walk({1, 2, 3, 5, 3, 4, 1})}};
    // Routes 1 and 2 both have all 400 free for node 2 (300); route 3 has 50.
    const Evaluation e = evaluated(*store, solution);
    EXPECT_TRUE(e.feasible()) << findingsOf(e);
    ASSERT_EQ(e.sharedTaskNodes.size(), 1u);
    EXPECT_EQ(e.sharedTaskNodes[0].node, 2);
    EXPECT_EQ(e.sharedTaskNodes[0].servingRoute, 1);
    EXPECT_EQ(e.routes[0].servedNodes, std::vector<int>{2});
    EXPECT_TRUE(e.routes[1].servedNodes.empty());
}

// The greedy assignment fills route 1 exactly (node 2, 300 of 300): that is
// within capacity, so it stands; the exact search would serve nodes 3 and 5
// the other way round.
TEST(CheckerLimits, GreedyAssignmentExactlyFullStands) {
    auto store = testing::tinyCity();
    store->TruckCapacity = 300;
    // Route 2 starts at depot 2 (node 4, capacity 250).
    const problem::Solution solution{
        {walk({1, 2, 1}), walk({4, 1, 2, 3, 5, 3, 4}), walk({1, 2, 3, 5, 3, 4, 1})}};
    const Evaluation e = evaluated(*store, solution);
    EXPECT_TRUE(e.feasible()) << findingsOf(e);
    EXPECT_EQ(e.routes[0].servedNodes, std::vector<int>{2});
    EXPECT_EQ(e.routes[1].servedNodes, std::vector<int>{5});
    EXPECT_EQ(e.routes[2].servedNodes, std::vector<int>{3});
}

// Two shortest paths of one length: the one the search settles first, over
// the lower-numbered node, completes the leg.
//
//        50 -> 2 -> 50
//    1 <               > 4      and 4 -> 1 (100); depot on node 1
//        50 -> 3 -> 50
TEST(CheckerLimits, ShortestPathTieGoesThroughTheLowerNumberedNode) {
    auto store = Store::create();
    Store& s = *store;
    s.NbNodes = 4;
    testing::addSides(s, {{1, 2, 50}, {1, 3, 50}, {2, 4, 50}, {3, 4, 50}, {4, 1, 100}});
    s.NodeTask[4] = {4, 10, 1.0};
    s.NbDepots = 1;
    s.HubRank[1] = 1, s.HubCapacity[1] = 100, s.HubCost[1] = 10;
    s.TruckCapacity = 100, s.TruckRange = 1000, s.TruckCost = 1;
    const Evaluation e = evaluated(s, {{walk({1, 4, 1})}});
    EXPECT_TRUE(e.feasible()) << findingsOf(e);
    EXPECT_EQ(findingsOf(e),
              "route 1, position 1: leg 1 -> 4 is no arc: completed via 2 (100.00)\n");
    EXPECT_EQ(e.routes[0].length, problem::wholeCents(200));
}

} // namespace lrp::evaluate
