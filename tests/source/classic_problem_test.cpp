/*
 * Follows classic instances from parsed text to a scored plan: the leg costs, the graph built from
 * the points, the checker's verdict on given routes and the solver's own result. A small example
 * worked out by hand supplies the expected figures, so checker and solver are measured against the
 * same optimum. Amounts are in cents throughout, and nodes are numbered from 1 with the depots
 * before the customers.
 */
#include "evaluate/evaluation.hpp"
#include "problem/shortest_paths.hpp"
#include "solve/problem_view.hpp"
#include "solve/self_check.hpp"
#include "solve/shortest_paths.hpp"
#include "solve/solver.hpp"
#include "source/classic_file.hpp"
#include "source/classic_problem.hpp"
#include "source/hand_example.hpp"

#include <gtest/gtest.h>

namespace lrp::source {
namespace {

using problem::Cents;

problem::Problem handProblem() {
    return classicProblem(parseClassicText(test_support::kHandExample, "hand.dat"));
}

// Scores routes given as plain node lists, each written with its depot at both ends. The shortest
// paths are built afresh from the same problem, so calls do not affect each other.
evaluate::Evaluation judged(const problem::Problem& problem,
                            const std::vector<std::vector<int>>& routes) {
    problem::Solution solution;
    for (const std::vector<int>& nodes : routes)
        solution.routes.push_back({0, nodes, std::nullopt, false});
    problem::ShortestPaths paths(problem);
    return evaluate::evaluateSolution(problem, paths, solution);
}

TEST(ClassicProblem, LegsFollowTheCostFlag) {
    struct Case {
        LegCosts costs;
        Point a, b;
        Cents leg;
    } cases[] = {
        {LegCosts::RoundedUp, {0, 0}, {3, 4}, 50000},       // 500 units, exactly
        {LegCosts::RoundedUp, {20, 0}, {3, 4}, 174700},     // 1746.42... rounded up
        {LegCosts::Real, {20, 0}, {3, 4}, 1746},            // 17.4642... to the cent
        {LegCosts::Real, {0, 0}, {0.003, 0.004}, 1},        // 0.005 rounds up
        {LegCosts::RoundedUp, {0, 0}, {0.001, 0.002}, 100}, // 0.22 units: one
        {LegCosts::RoundedUp, {-50000, -50000}, {50000, 50000}, 1414213600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legCents(c.costs, c.a, c.b), c.leg) << c.a.x << ' ' << c.b.x;
}

TEST(ClassicProblem, NodesAreDepotsThenCustomersOnACompleteGraph) {
    const problem::Problem p = handProblem();
    EXPECT_EQ(p.nodeCount, 5);
    // Each ordered pair of different nodes has an arc: 5 x 4 = 20.
    EXPECT_EQ(p.arcs.size(), 20u);
    EXPECT_TRUE(p.directLegs);
    ASSERT_EQ(p.depots.size(), 2u);
    EXPECT_EQ(p.depots[1].node, 2);
    EXPECT_EQ(p.depots[1].opening, 100000);
    ASSERT_EQ(p.taskNodes.size(), 3u);
    EXPECT_EQ(p.taskNodes[0].node, 3);
    // Quantities are indexed by node, so entry 5 is the third customer, after two depots.
    EXPECT_EQ(p.quantity[5], 3);
    EXPECT_FALSE(p.vehicle.range);
    EXPECT_EQ(p.arcs[*p.arcBetween(2, 3)].length, 204000); // sqrt(416) = 20.396
}

TEST(ClassicProblem, TheCheckerScoresTheHandOptimum) {
    const problem::Problem p = handProblem();
    // Opening 500000, two routes at 100000 each and 180000 of legs add up to 880000. Depot 2 opens
    // for 400000 less, but its legs come to 748700, which makes it the dearer choice.
    const evaluate::Evaluation best = judged(p, {{1, 3, 4, 1}, {1, 5, 1}});
    EXPECT_TRUE(best.feasible());
    EXPECT_EQ(best.cost.total(), 880000);
    EXPECT_EQ(best.cost.openingCost, 500000);
    EXPECT_EQ(best.cost.vehicleCost, 200000);
    EXPECT_EQ(best.cost.length, 180000);
    // One route for all three: over the vehicle capacity of 6.
    EXPECT_FALSE(judged(p, {{1, 3, 4, 5, 1}}).feasible());
    // Depot 2's best plan, by hand 10487.
    EXPECT_EQ(judged(p, {{2, 3, 4, 2}, {2, 5, 2}}).cost.total(), 1048700);
}

// On direct legs a stop between the two ends has to be a customer, and each customer is visited
// once. The routes in each case still cover all three customers, so none is refused for one left
// out.
TEST(ClassicProblem, TheCheckerRefusesStopsThatAreNoSingleCustomerVisit) {
    const problem::Problem p = handProblem();
    struct Case {
        const char* what;
        std::vector<std::vector<int>> routes;
        evaluate::FindingKind kind;
    } cases[] = {
        {"through the other depot",
         {{1, 3, 2, 4, 1}, {1, 5, 1}},
         evaluate::FindingKind::NotATaskNode},
        {"back at its depot halfway",
         {{1, 3, 1, 4, 1}, {1, 5, 1}},
         evaluate::FindingKind::NotATaskNode},
        {"a customer twice in one route",
         {{1, 3, 4, 3, 1}, {1, 5, 1}},
         evaluate::FindingKind::TaskServedTwice},
        {"a customer in two routes",
         {{1, 3, 4, 1}, {1, 5, 4, 1}},
         evaluate::FindingKind::TaskServedTwice},
    };
    for (const Case& c : cases) {
        const evaluate::Evaluation e = judged(p, c.routes);
        EXPECT_FALSE(e.feasible()) << c.what;
        // Looks for the expected kind among all findings, since one bad stop may cause others as
        // well.
        EXPECT_TRUE(std::any_of(e.findings.begin(), e.findings.end(),
                                [&](const evaluate::Finding& f) { return f.kind == c.kind; }))
            << c.what;
    }
}

TEST(ClassicProblem, TheSolverDrivesDirectLegsEvenWhereAPathIsShorter) {
    // Real legs rounded to the cent break the triangle inequality: 0-0.004-
    // 0.008 costs 0 + 0 cents, the direct leg 1. A route may not pass through
    // the customer at 0.004 on its way, so the solver's leg is 1 cent.
    ClassicInstance file;
    file.depots = {{0, 0}};
    file.customers = {{0.004, 0}, {0.008, 0}};
    // Rounded-up legs would not show the effect: 0.4 and 0.8 units both become one unit, so the
    // detour would cost more than the direct leg.
    file.legCosts = LegCosts::Real;
    file.vehicleCapacity = 10;
    file.depotCapacities = {10};
    file.demands = {1, 1};
    file.openingCosts = {0};
    const problem::Problem p = classicProblem(file);
    const solve::RoutingProblem view = solve::routingProblemOf(p, {});
    const solve::ShortestPaths paths(view);
    EXPECT_EQ(paths.length(1, 3), 1);
    EXPECT_EQ(paths.hops(1, 3), 1);
    std::vector<int> nodes;
    // appendPath leaves out the start node, so a direct leg adds just its end.
    paths.appendPath(1, 3, nodes);
    EXPECT_EQ(nodes, std::vector<int>{3});
}

TEST(ClassicProblem, TheSolverReachesTheHandOptimumAboveItsBound) {
    const problem::Problem p = handProblem();
    solve::SolveSettings settings;
    settings.search.rounds = 200;
    const solve::SolveOutcome outcome = solve::solveProblem(p, settings);
    ASSERT_TRUE(outcome.found);
    const solve::SelfCheck check = solve::checkSolution(p, outcome.solution);
    EXPECT_TRUE(check.faults.empty());
    EXPECT_EQ(check.asJson.cost.total(), 880000);
    EXPECT_EQ(check.asText.cost.total(), 880000);
    // The bound may not exceed the known optimum. Requiring it to be above 0 as well keeps an
    // empty bound from passing.
    EXPECT_LE(outcome.bound.total(), 880000);
    EXPECT_GT(outcome.bound.total(), 0);
}

} // namespace
} // namespace lrp::source
