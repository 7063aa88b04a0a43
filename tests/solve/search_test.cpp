// The search on small street rows where the best plan is plain to see, and
// on series instances for what must hold whatever the plan.
#include "solve/driven_routes.hpp"
#include "solve/lower_bound.hpp"
#include "solve/search.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "solve_fixture.hpp"

#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

using test_support::seriesProblem;
using test_support::side;
using test_support::streetRow;
using test_support::taskNode;
using test_support::wholeCents;

// The seed defaults to 1, so tests that name none repeat the same search.
SearchOptions rounds(long count, uint32_t seed = 1) {
    SearchOptions options;
    options.rounds = count;
    options.seed = seed;
    return options;
}

// Checks the lower bound against the driven cost on the way, so each test that solves through here
// also tests the bound. It uses EXPECT because gtest's ASSERT macros need a function returning
// void. Depots and tasks have to be filled in before the call, as the shortest paths are built
// from the problem here.
DrivenSolution solveRow(const RoutingProblem& problem, long count = 50) {
    const ShortestPaths paths(problem);
    const SearchResult result = runSearch(problem, paths, rounds(count));
    EXPECT_TRUE(result.found);
    DrivenSolution solution = driveRoutes(problem, paths, result.routes);
    EXPECT_LE(computeLowerBound(problem, paths).total(), solution.cost());
    return solution;
}

// Driving 1-2-3-2-1 takes four arcs of 100, which gives the 400; the side from 1 to 2 lies on that
// way and adds nothing. Opening the depot costs 700 and the one route 10, 1110 in all.
TEST(SearchOnARow, ServesASideThatTheWayToATaskNodeDrivesAnyway) {
    RoutingProblem problem = streetRow(3);
    problem.depots = {{1, 1, 5000, wholeCents(700)}};
    problem.tasks = {taskNode(3, 200), side(1, 2)};
    const DrivenSolution solution = solveRow(problem);
    ASSERT_EQ(solution.routes.size(), 1u);
    EXPECT_EQ(solution.routes[0].nodes, (std::vector<int>{1, 2, 3, 2, 1}));
    EXPECT_EQ(solution.routes[0].servedSides, (std::vector<int>{1}));
    EXPECT_EQ(solution.cost(), wholeCents(700 + 10 + 400));
}

// Any two loads make 800, above the capacity of 500, so three tasks need exactly three routes.
TEST(SearchOnARow, SplitsByCapacityAndKeepsEachDepotWithinItsOwn) {
    RoutingProblem problem = streetRow(5);
    problem.vehicle.capacity = 500;
    // The cheap depot at node 1 holds only one load; the other one takes the rest.
    problem.depots = {{1, 1, 450, wholeCents(100)}, {2, 5, 5000, wholeCents(300)}};
    problem.tasks = {taskNode(2, 400), taskNode(3, 400), taskNode(4, 400)};
    const DrivenSolution solution = solveRow(problem);
    int atFirst = 0;
    for (const DrivenRoute& route : solution.routes) {
        EXPECT_LE(route.load, 500);
        // A driven route names its depot by position in problem.depots, so 0 is the depot at node
        // 1. Its 450 cover one load of 400, not two.
        if (route.depot == 0) atFirst += route.load;
    }
    EXPECT_LE(atFirst, 450);
    EXPECT_EQ(solution.routes.size(), 3u);
}

TEST(SearchOnARow, KeepsRoutesWithinTheNodesAFileCanList) {
    RoutingProblem problem = streetRow(7);
    problem.maxRouteNodes = 9;
    // From the middle node each half is 6 arcs out and back, a list of 7 nodes, so two routes are
    // enough to stay within 9.
    problem.depots = {{1, 4, 5000, wholeCents(100)}};
    for (int n = 1; n < 7; ++n) {
        problem.tasks.push_back(side(n, n + 1));
        problem.tasks.push_back(side(n + 1, n));
    }
    const DrivenSolution solution = solveRow(problem);
    for (const DrivenRoute& route : solution.routes)
        EXPECT_LE(route.nodes.size(), 9u);
    EXPECT_GE(solution.routes.size(), 2u); // 12 arcs to drive, at most 8 per route
}

// Both sides of every street of a row of 301 nodes to drive, from a depot in
// the middle: one route does it all, listing 2 x 300 arcs + 1 nodes; the
// route text needs two (one for each half).
problem::Problem longRow() {
    problem::Problem problem;
    problem.nodeCount = 301;
    // Node numbers start at 1, so tables indexed by node have 302 entries and entry 0 stays empty.
    problem.outArcs.resize(302);
    for (int n = 1; n <= 301; ++n) {
        for (const int to : {n - 1, n + 1}) {
            // The end nodes have one neighbour each; skipping the missing ones leaves 2 x 300 =
            // 600 arcs.
            if (to < 1 || to > 301) continue;
            // The size of `arcs` before the push is the index the new arc will get, so both index
            // lists have to be filled before the arc itself is appended.
            problem.outArcs[static_cast<std::size_t>(n)].push_back(
                static_cast<int>(problem.arcs.size()));
            problem.requiredArcs.push_back(static_cast<int>(problem.arcs.size()));
            problem.arcs.push_back({n, to, wholeCents(10), wholeCents(2), true});
        }
    }
    // With no quantity and no service time, load and duration give no reason to split; the number
    // of nodes listed is what forces a second route.
    problem.quantity.assign(302, 0);
    problem.serviceTime.assign(302, 0);
    problem.depots = {{1, 151, 1000, wholeCents(100)}};
    problem.vehicle = {1000, 999999, wholeCents(500)};
    return problem;
}

TEST(SearchOnARow, RoutesListMoreNodesThanTheRouteTextHoldsOnlyForJson) {
    const problem::Problem problem = longRow();
    SolveSettings settings;
    settings.search.rounds = 2;
    for (const bool textLimits : {true, false}) {
        // The same flag goes to the solver and later to checkSolution, so the route of 601 nodes
        // is not judged by the limits of the text form.
        settings.textLimits = textLimits;
        const SolveOutcome outcome = solveProblem(problem, settings);
        ASSERT_TRUE(outcome.found);
        std::size_t longest = 0;
        for (const problem::Route& route : outcome.solution.routes)
            longest = std::max(longest, route.nodes.size());
        if (textLimits) {
            // Each half needs 300 arcs, so 301 nodes, which fits under 441; the whole row with its
            // 601 does not.
            EXPECT_LE(longest, 441u);
            EXPECT_GE(outcome.solution.routes.size(), 2u);
        } else {
            EXPECT_EQ(outcome.solution.routes.size(), 1u);
            EXPECT_EQ(longest, 601u);
        }
        const SelfCheck check = checkSolution(problem, outcome.solution, textLimits);
        EXPECT_TRUE(check.faults.empty()) << check.faults.front();
    }
}

// Together the depots hold 550, more than the 400 asked for, but neither holds it alone and a task
// is not shared between depots.
TEST(SearchOnARow, FindsNothingWhenTheDepotsCannotHoldTheQuantity) {
    RoutingProblem problem = streetRow(3);
    problem.depots = {{1, 1, 300, wholeCents(100)}, {2, 2, 250, wholeCents(100)}};
    problem.tasks = {taskNode(3, 400)};
    const ShortestPaths paths(problem);
    EXPECT_FALSE(runSearch(problem, paths, rounds(10)).found);
}

// An empty plan counts as found. The depot's opening cost of 100 is not charged, since no route
// starts there.
TEST(SearchOnARow, NeedsNoRouteWhenThereIsNothingToServe) {
    RoutingProblem problem = streetRow(3);
    problem.depots = {{1, 2, 300, wholeCents(100)}};
    const DrivenSolution solution = solveRow(problem);
    EXPECT_TRUE(solution.routes.empty());
    EXPECT_EQ(solution.cost(), 0);
    EXPECT_EQ(computeLowerBound(problem, ShortestPaths(problem)).total(), 0);
}

// The run is bounded by rounds, not by time, so the speed of the machine cannot change where it
// ends. Depots and task order are compared, not just cost, because two different plans may cost
// the same.
TEST(SearchOnSeries, SameSeedAndRoundsGiveTheSameRoutes) {
    const RoutingProblem problem = routingProblemOf(seriesProblem(123456791), {});
    const ShortestPaths paths(problem);
    const SearchResult first = runSearch(problem, paths, rounds(40, 7));
    const SearchResult second = runSearch(problem, paths, rounds(40, 7));
    ASSERT_TRUE(first.found);
    ASSERT_EQ(first.routes.size(), second.routes.size());
    for (std::size_t r = 0; r < first.routes.size(); ++r) {
        EXPECT_EQ(first.routes[r].depot, second.routes[r].depot);
        EXPECT_EQ(first.routes[r].tasks, second.routes[r].tasks);
    }
}

TEST(SearchOnSeries, UsesOnlyTheDepotsItIsGivenAndStaysAboveTheBound) {
    const problem::Problem problem = seriesProblem(123456792);
    std::vector<int> allButFirst;
    for (const problem::Depot& depot : problem.depots)
        if (depot.number != 1) allButFirst.push_back(depot.number);
    SolveSettings settings;
    settings.search = rounds(30);
    // The empty list leaves the choice of depots open; the second list bars depot 1. The bound is
    // compared in both runs because it has to hold for the depots actually allowed.
    for (const std::vector<int>& depots : {std::vector<int>{}, allButFirst}) {
        settings.depots = depots;
        const SolveOutcome outcome = solveProblem(problem, settings);
        ASSERT_TRUE(outcome.found);
        for (const problem::Route& route : outcome.solution.routes) {
            if (!depots.empty()) {
                // Unlike a driven route, a route of the written solution names its depot by
                // number, so 1 is the depot left out above.
                EXPECT_NE(route.depot, 1);
            }
        }
        EXPECT_LE(outcome.bound.total(), outcome.driven.cost());
        EXPECT_LE(outcome.bound.routes, static_cast<int>(outcome.driven.routes.size()));
    }
}

// With both limits at zero computeLowerBound leaves out the relaxation and reports the separate
// bounds, which can then be tested on their own.
constexpr RelaxationLimits kSeparateOnly{0, 0};

TEST(LowerBound, AddsCheapestCoveringDepotsVehiclesSidesAndOneArcIntoEachTaskNode) {
    RoutingProblem problem = streetRow(4);
    problem.vehicle.capacity = 300;
    // Covering 500 takes depots 1 and 3 (cost 250), not depot 2 alone (400).
    problem.depots = {
        {1, 1, 300, wholeCents(100)}, {2, 1, 600, wholeCents(400)}, {3, 4, 200, wholeCents(150)}};
    problem.tasks = {taskNode(2, 250), taskNode(3, 250), side(3, 4, 100)};
    const LowerBound bound = computeLowerBound(problem, ShortestPaths(problem), kSeparateOnly);
    EXPECT_EQ(bound.source, BoundSource::Separate);
    EXPECT_EQ(bound.opening, wholeCents(250));
    // The side carries no quantity, so the load is 250 + 250 = 500. At 300 per vehicle that takes
    // two routes, at 10 each.
    EXPECT_EQ(bound.routes, 2);
    EXPECT_EQ(bound.vehicles, wholeCents(20));
    // The side, one arc into node 2, one into node 3 (no side enters either);
    // node 4 holds a depot.
    EXPECT_EQ(bound.length, wholeCents(300));
}

} // namespace
} // namespace lrp::solve

namespace lrp::solve {
namespace {

// A full load for the far end of a row: the separate bounds see one arc into
// the task node; the relaxation carries the load there and drives back.
TEST(LowerBound, TheRelaxationDrivesAFullLoadFromTheDepotAndBack) {
    // The task sits four streets from the depot, so a full load travels 400 out and the vehicle
    // 400 back: 800. The separate bounds count only the last arc of 100, next to 100 for opening
    // and 10 for the route.
    RoutingProblem problem = test_support::streetRow(5);
    problem.depots = {{1, 1, 5000, wholeCents(100)}};
    problem.tasks = {test_support::taskNode(5, 1000)}; // the vehicle's capacity
    const ShortestPaths paths(problem);
    EXPECT_EQ(computeLowerBound(problem, paths, kSeparateOnly).total(), wholeCents(100 + 10 + 100));
    const LowerBound bound = computeLowerBound(problem, paths);
    EXPECT_EQ(bound.source, BoundSource::Relaxation);
    EXPECT_EQ(bound.length, wholeCents(800) - 1); // a cent of room for rounding
    EXPECT_EQ(bound.total(), wholeCents(100 + 10 + 800) - 1);
}

TEST(LowerBound, CountsTheDrivingBackThatOneWaySidesForce) {
    RoutingProblem problem = test_support::streetRow(4);
    problem.depots = {{1, 1, 5000, wholeCents(100)}};
    problem.tasks = {test_support::side(1, 2), test_support::side(2, 3), test_support::side(3, 4)};
    // The three sides, then 300 back from node 4 to node 1: the best plan itself.
    const ShortestPaths paths(problem);
    // The separate bounds already reach 600 here, without the relaxation. As the search finds a
    // plan of the same length, neither figure can be improved.
    EXPECT_EQ(computeLowerBound(problem, paths, kSeparateOnly).length, wholeCents(600));
    const SearchResult result = runSearch(problem, paths, rounds(5));
    EXPECT_EQ(driveRoutes(problem, paths, result.routes).length, wholeCents(600));
}

} // namespace
} // namespace lrp::solve
