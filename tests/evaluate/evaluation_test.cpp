// The checker on the hand-made city of problem/tiny_city.hpp, with every
// figure worked out on its map.
#include "evaluate/evaluation.hpp"
#include "problem/tiny_city.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lrp::evaluate {
namespace {

using problem::Route;
using problem::ServedTasks;
using problem::Solution;

class TinyCityEvaluation : public ::testing::Test {
protected:
    // Builds the shortest paths anew from the current `problem`, so a test may change the store,
    // rebuild `problem` and call this again.
    Evaluation check(const Solution& solution) {
        problem::ShortestPaths paths(problem);
        return evaluateSolution(problem, paths, solution);
    }
    // Must stay declared before `problem`: members are initialised in order of declaration, and
    // `problem` is built from *store.
    std::unique_ptr<Store> store = testing::tinyCity();
    problem::Problem problem = problem::buildProblem(*store);
};

// Depot 0 and no served tasks leave both choices to the checker: which depot of the start node is
// used, and which route serves a node that several visit.
Route visit(std::vector<int> nodes) {
    return {0, std::move(nodes), std::nullopt};
}
// States what the route serves, so the checker has to judge that claim instead of choosing; the
// depot is still left open.
Route serving(std::vector<int> nodes, ServedTasks served) {
    return {0, std::move(nodes), std::move(served)};
}

// Route 1 drives 1-2-1 (200); route 2 drives 1-2-3-5-3-4-1 (100+60+40+40+70+90
// = 400) over the required side 3 -> 4. Node 2 is visited by both: route 2
// already carries 3 and 5 (350 of 400), so route 1 serves it (300).
const Solution kFeasible{{visit({1, 2, 1}), visit({1, 2, 3, 5, 3, 4, 1})}};

TEST_F(TinyCityEvaluation, FeasibleTwoRouteSolution) {
    const Evaluation e = check(kFeasible);
    EXPECT_TRUE(e.feasible());
    EXPECT_TRUE(e.findings.empty());
    ASSERT_EQ(e.routes.size(), 2u);
    EXPECT_EQ(e.routes[0].depot, 1); // depots 1 and 3 share node 1: the lower number
    EXPECT_EQ(e.routes[0].length, problem::wholeCents(200));
    EXPECT_EQ(e.routes[0].travelTime, problem::wholeCents(40));
    EXPECT_EQ(e.routes[0].serviceTime, 300); // 3.00
    EXPECT_EQ(e.routes[0].load, 300);
    EXPECT_EQ(e.routes[0].servedNodes, std::vector<int>{2});
    EXPECT_EQ(e.routes[1].length, problem::wholeCents(400));
    EXPECT_EQ(e.routes[1].load, 350);
    EXPECT_EQ(e.routes[1].servedNodes, (std::vector<int>{3, 5}));
    // Node 1 is on both routes too, but it has no task, so node 2 is the one entry. Routes are
    // numbered from 1 here: servingRoute 1 is e.routes[0].
    ASSERT_EQ(e.sharedTaskNodes.size(), 1u);
    EXPECT_EQ(e.sharedTaskNodes[0].node, 2);
    EXPECT_EQ(e.sharedTaskNodes[0].visitingRoutes, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.sharedTaskNodes[0].servingRoute, 1);
    ASSERT_EQ(e.openDepots.size(), 1u);
    EXPECT_EQ(e.openDepots[0].load, 650);
    EXPECT_EQ(e.length, problem::wholeCents(600));
    EXPECT_EQ(e.travelTime, problem::wholeCents(120));
    EXPECT_EQ(e.serviceTime, 650); // 6.50
    // depot 1 opens (500) + 2 routes x 1000 + 600 driven
    EXPECT_EQ(e.cost.total(), problem::wholeCents(3100));
}

TEST_F(TinyCityEvaluation, NamedDepotOnASharedNodeIsTheOneOpened) {
    Solution solution = kFeasible;
    // Route 1 names no depot and keeps depot 1, so both depots of node 1 open and both opening
    // costs are due, where the unchanged solution pays 500 alone.
    solution.routes[1].depot = 3;
    const Evaluation e = check(solution);
    EXPECT_TRUE(e.feasible());
    ASSERT_EQ(e.openDepots.size(), 2u);
    EXPECT_EQ(e.cost.openingCost, problem::wholeCents(500 + 900));
}

// Depots 1 and 3 share node 1. With depot 1 down to 400, the larger route
// (350) takes it and the other (300) goes to depot 3, which opens too.
TEST_F(TinyCityEvaluation, RoutesSpreadOverDepotsSharingTheirNode) {
    store->HubCapacity[1] = 400;
    // check() works on `problem`, not on the store: without this rebuild the new capacity would go
    // unnoticed.
    problem = problem::buildProblem(*store);
    const Evaluation e = check(kFeasible);
    EXPECT_TRUE(e.feasible()) << (e.findings.empty() ? "" : e.findings[0].text);
    EXPECT_EQ(e.routes[0].depot, 3);
    EXPECT_EQ(e.routes[1].depot, 1);
    EXPECT_EQ(e.cost.total(), problem::wholeCents(500 + 900 + 2000 + 600));
}

TEST_F(TinyCityEvaluation, MissingArcIsCompletedAlongTheShortestPath) {
    // 1 -> 3 has no arc: driven 1-2-3 (160), so the route is as long as before.
    const Evaluation e = check({{visit({1, 2, 1}), visit({1, 3, 5, 3, 4, 1})}});
    EXPECT_TRUE(e.feasible());
    EXPECT_EQ(e.routes[1].legsCompleted, 1);
    // 160 for the completed leg, then 40 + 40 + 70 + 90 for 3-5-3-4-1.
    EXPECT_EQ(e.routes[1].length, problem::wholeCents(400));
    // A completed leg is reported although the solution stays feasible, so an empty findings list
    // is not the same as feasible().
    ASSERT_EQ(e.findings.size(), 1u);
    EXPECT_EQ(e.findings[0].kind, FindingKind::LegCompleted);
    // Positions count from 1 and name the node the leg leaves from, here the first of the route.
    EXPECT_EQ(e.findings[0].position, 1);
    EXPECT_EQ(e.findings[0].text, "route 2, position 1: leg 1 -> 3 is no arc: completed via 2 "
                                  "(160.00)");
    EXPECT_EQ(e.cost.total(), problem::wholeCents(3100));
}

struct FindingCase {
    const char* name;
    Solution solution;
    FindingKind kind;
    // Both count from 1. Route 0 means the fault belongs to the solution as a whole, such as a
    // task nobody serves; position 0 means it belongs to no single node of the route, such as too
    // much load.
    int route, position;
};

// Each fixture breaks the feasible solution in one way and must show that one
// fault, and nothing else that makes it infeasible.
const FindingCase kFindingCases[] = {
    {"node beyond the instance",
     {{visit({1, 2, 9, 1}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NodeOutsideInstance,
     1,
     3},
    {"node zero",
     {{visit({1, 0, 2, 1}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NodeOutsideInstance,
     1,
     2},
    {"empty route",
     {{visit({1, 2, 1}), visit({1, 2, 3, 5, 3, 4, 1}), visit({})}},
     FindingKind::EmptyRoute,
     3,
     0},
    {"no depot there",
     {{visit({2, 1, 2}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NotStartingAtDepot,
     1,
     1},
    {"named depot elsewhere",
     {{visit({1, 2, 1}), visit({1, 2, 3, 5, 3, 4, 1}), {2, {1, 4}, std::nullopt}}},
     FindingKind::NotStartingAtDepot,
     3,
     1},
    {"does not come back",
     {{visit({1, 2}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NotEndingAtDepot,
     1,
     2},
    {"depot number unknown",
     {{{7, {1, 2, 1}, std::nullopt}, visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NoSuchDepot,
     1,
     0},
    {"nothing leads there",
     {{visit({1, 2, 6, 1}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::LegUnreachable,
     1,
     2},
    {"task node left out",
     {{visit({1, 2, 1}), visit({1, 2, 3, 4, 1})}},
     FindingKind::TaskUnserved,
     0,
     0},
    {"served twice as written",
     {{serving({1, 2, 1}, {{2}, {}}), visit({1, 2, 3, 5, 3, 4, 1}), serving({1, 2, 1}, {{2}, {}})}},
     FindingKind::TaskServedTwice,
     3,
     0},
    {"serves a node it does not visit",
     {{serving({1, 2, 1}, {{2, 5}, {}}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::ServesUnvisitedNode,
     1,
     0},
    {"serves a node without task",
     {{serving({1, 2, 1}, {{2, 1}, {}}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NotATaskNode,
     1,
     0},
    {"serves a side that needs nothing",
     {{serving({1, 2, 1}, {{2}, {{1, 2}}}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::NotARequiredSide,
     1,
     0},
    {"serves a side it does not drive",
     {{serving({1, 2, 1}, {{2}, {{3, 4}}}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::SideNotDriven,
     1,
     0},
    {"required side never driven",
     {{visit({1, 2, 1}), visit({1, 2, 3, 5, 3, 2, 1})}},
     FindingKind::RequiredSideUndriven,
     0,
     0},
    {"one route carries everything",
     {{visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::RouteOverloaded,
     1,
     0},
    {"route beyond the range",
     {{visit({1, 2, 1}), visit({1, 2, 3, 5, 3, 4, 1}),
       visit({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1})}},
     FindingKind::RouteTooLong,
     3,
     0},
    // Depot 2 (node 4, capacity 250) must take node 2 (300): route 2 has no
    // room left for it, so no assignment fits.
    {"depot beyond its capacity",
     {{visit({4, 1, 2, 1, 4}), visit({1, 2, 3, 5, 3, 4, 1})}},
     FindingKind::DepotOverloaded,
     0,
     0},
};

TEST_F(TinyCityEvaluation, EachFaultIsFoundAndNamed) {
    for (const FindingCase& c : kFindingCases) {
        const Evaluation e = check(c.solution);
        EXPECT_FALSE(e.feasible()) << c.name;
        // Findings that leave a solution feasible, such as a completed leg, are passed over, so a
        // case may cause them without failing.
        std::vector<const Finding*> faults;
        for (const Finding& f : e.findings)
            if (makesInfeasible(f.kind)) faults.push_back(&f);
        // The message is put together only when the count is wrong. If it is not empty there are
        // then at least two faults, so faults[1] exists and shows the first one too many. ASSERT
        // also ends the whole test here, leaving the later cases unchecked, because faults[0] is
        // read next.
        ASSERT_EQ(faults.size(), 1u) << c.name << ": " << (faults.empty() ? "" : faults[1]->text);
        EXPECT_EQ(faults[0]->kind, c.kind) << c.name << ": " << faults[0]->text;
        EXPECT_EQ(faults[0]->route, c.route) << c.name;
        EXPECT_EQ(faults[0]->position, c.position) << c.name;
    }
}

// Largest quantity first into the route with most room puts 500 and 400 on
// route 1 and strands the last 300; the exact search finds {500, 500} and
// {400, 300, 300}.
TEST_F(TinyCityEvaluation, ExactSearchFindsTheAssignmentGreedyMisses) {
    // The five quantities add up to 2000, exactly what two vehicles of 1000 carry, so an
    // assignment fits only if it fills both completely. Greedy gives 500 to each route, then 400
    // to route 1 and 300 to route 2: that leaves room for 100 and 200, too little for the last
    // 300.
    store->NodeTask[2] = {2, 500, 5};
    store->NodeTask[3] = {3, 500, 5};
    store->NodeTask[5] = {5, 400, 4};
    store->NodeTask[4] = {4, 300, 3};
    store->NodeTask[1] = {1, 300, 3};
    store->TruckCapacity = 1000;
    // Far above the total of 2000, so the vehicle capacity alone decides whether an assignment
    // fits.
    store->HubCapacity[1] = 5000;
    problem = problem::buildProblem(*store);
    // Passes all five task nodes and drives the required side 3 -> 4, so either route could serve
    // any task and the assignment is free.
    const std::vector<int> everywhere{1, 2, 3, 5, 3, 4, 1, 2, 1};
    const Evaluation e = check({{visit(everywhere), visit(everywhere)}});
    EXPECT_TRUE(e.feasible()) << (e.findings.empty() ? "" : e.findings[0].text);
    EXPECT_EQ(e.routes[0].load + e.routes[1].load, 2000);
    // With 2000 in all, 1000 here means that route 2 is exactly full as well.
    EXPECT_EQ(e.routes[0].load, 1000);
    EXPECT_EQ(e.sharedTaskNodes.size(), 5u);
}

} // namespace
} // namespace lrp::evaluate
