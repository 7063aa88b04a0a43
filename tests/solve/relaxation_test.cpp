// The relaxation behind the lower bound: what each family of its rows adds,
// the parts its helper process sends back, the plans beyond the route text's
// limits that it must stay below, and what becomes of a solve when the
// helper fails or is stopped.
#include "evaluate/solution_check.hpp"
#include "solve/driven_routes.hpp"
#include "solve/lower_bound.hpp"
#include "solve/relaxation_bound.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "solve_fixture.hpp"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace lrp::solve {
namespace {

using test_support::streetRow;
using test_support::taskNode;
using test_support::wholeCents;

// A depot at node 1 (opening 100) and a task node at the far end of a row
// of five: 400 there and 400 back, one vehicle at 10.
RoutingProblem farTaskNode(int quantity) {
    RoutingProblem problem = streetRow(5);
    problem.depots = {{1, 1, 5000, 100}};
    problem.tasks = {taskNode(5, quantity)};
    return problem;
}

struct RelaxationCase {
    const char* what;
    int quantity;  // of the far task node (the vehicle holds 1000)
    int minRoutes; // the fleet row's least count
    int routes;
    double length; // whole units
};

// The driving is a relaxation, not a walk: each route leaves the depot and
// comes back (200), the task node is entered and left once (200), and the
// load rides a hundredth of a pass on the way between (4). Each case is met
// only with its row family in place: without the rows that every task node
// be entered, the last street too is driven a hundredth of a pass (206 in
// all); without the fleet row, one route is enough. Opening (100) and
// vehicles (10 each) differ, so parts swapped on their way from the helper
// process show.
const RelaxationCase kRelaxationCases[] = {
    {"a task node is entered once, however little it takes", 10, 1, 1, 404},
    {"the fleet's least count of routes, each leaving and coming back", 10, 3, 3, 804},
    {"a full load", 1000, 1, 1, 800},
};

// The program's own rows, without the cuts added before its search.
RelaxationLimits withoutCuts(long nodes = 2000) {
    RelaxationLimits limits{nodes, 60};
    limits.capacityCuts = limits.depotSetCuts = limits.depotCuts = false;
    return limits;
}

TEST(Relaxation, EachRowFamilyHoldsAndItsPartsComeBackFromTheHelper) {
    for (const RelaxationCase& c : kRelaxationCases) {
        SCOPED_TRACE(c.what);
        const RoutingProblem problem = farTaskNode(c.quantity);
        const std::optional<RelaxationBound> bound =
            solveRelaxation(problem, c.minRoutes, withoutCuts());
        ASSERT_TRUE(bound.has_value());
        ASSERT_TRUE(bound->solved);
        EXPECT_EQ(bound->opening, wholeCents(100));
        EXPECT_EQ(bound->routes, c.routes);
        EXPECT_EQ(bound->vehicles, wholeCents(10) * c.routes);
        const Cents exact = wholeCents(100) + wholeCents(10) * c.routes + wholeCents(c.length);
        // Rounded down by at most a millionth, and never above the optimum.
        EXPECT_LE(bound->proven, exact);
        EXPECT_GE(bound->proven, exact - exact / 1000000 - 1);
        EXPECT_EQ(bound->length, bound->proven - bound->opening - bound->vehicles);
        EXPECT_EQ(bound->proven + bound->slack, exact);
        EXPECT_EQ(bound->open, std::vector<char>{1});
    }
}

// Programs with few depots are solved by a branch-and-bound of our own over
// the linear solver, the others by CBC: on these instances every figure is
// the one CBC alone gave (the bound, its parts, the open depots the search
// starts from). Each needs branching, so a flipped branch or pruning rule
// either changes a figure or runs out of nodes and leaves the program to CBC,
// which the case then sees; with too few nodes allowed the program does go
// to CBC, whose bound at that limit is the same.
struct SeriesRelaxationCase {
    uint32_t seed;
    long nodes; // the limit
    Cents proven;
    Cents opening;
    int routes;
    std::vector<char> open;
    bool byCbc;
};

TEST(Relaxation, SmallProgramsGiveCbcsBoundPartsAndDepots) {
    const SeriesRelaxationCase cases[] = {
        {123457190, 2000, 696845, 163500, 2, {1}, false},
        {123456890, 2000, 2717059, 459300, 4, {0, 1, 1}, false},
        {123456890, 2, 2717059, 459300, 4, {0, 1, 1}, true},
        {123456965, 2000, 1182053, 114000, 2, {0, 0, 0, 1}, false},
        {123457415, 2000, 3284264, 846400, 6, {0, 0, 1, 1, 1, 1}, false},
        {123456790, 2000, 3516515, 994500, 6, {0, 0, 1, 1, 0, 1}, false},
        {123456790, 5, 3516515, 994500, 6, {0, 0, 1, 1, 0, 1}, true},
    };
    for (const SeriesRelaxationCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.seed) + " with " + std::to_string(c.nodes) + " nodes");
        const RoutingProblem problem = routingProblemOf(test_support::seriesProblem(c.seed), {});
        const std::optional<RelaxationBound> bound =
            solveRelaxation(problem, fewestRoutes(problem), RelaxationLimits{c.nodes, 60});
        ASSERT_TRUE(bound.has_value());
        EXPECT_TRUE(bound->solved);
        EXPECT_EQ(bound->proven, c.proven);
        EXPECT_EQ(bound->opening, c.opening);
        EXPECT_EQ(bound->routes, c.routes);
        EXPECT_EQ(bound->open, c.open);
        EXPECT_EQ(bound->byCbc, c.byCbc);
    }
}

// The same with a program whose linear relaxation is whole at once (the
// depot holds exactly the task node's quantity, so it opens fully), and with
// two depots alike on either side of the task node: either may open, the
// value is the same.
TEST(Relaxation, WholeAtOnceAndTiedDepots) {
    {
        SCOPED_TRACE("whole at once");
        RoutingProblem problem = farTaskNode(10);
        problem.depots = {{1, 1, 10, 100}};
        const std::optional<RelaxationBound> bound = solveRelaxation(problem, 1, withoutCuts(1));
        ASSERT_TRUE(bound.has_value());
        EXPECT_TRUE(bound->solved);
        EXPECT_EQ(bound->proven + bound->slack, wholeCents(100 + 10 + 404));
        EXPECT_EQ(bound->open, std::vector<char>{1});
        EXPECT_FALSE(bound->byCbc); // one node, the root, is enough
    }
    {
        SCOPED_TRACE("tied depots");
        RoutingProblem problem = streetRow(5);
        problem.depots = {{1, 1, 5000, 100}, {2, 5, 5000, 100}};
        problem.tasks = {taskNode(3, 10)};
        const std::optional<RelaxationBound> bound =
            solveRelaxation(problem, 1, RelaxationLimits{});
        ASSERT_TRUE(bound.has_value());
        EXPECT_TRUE(bound->solved);
        EXPECT_EQ(bound->proven + bound->slack, wholeCents(100 + 10 + 400));
        EXPECT_EQ(bound->opening, wholeCents(100));
        ASSERT_EQ(bound->open.size(), 2U);
        EXPECT_EQ(bound->open[0] + bound->open[1], 1);
        EXPECT_FALSE(bound->byCbc);
    }
}

// Plans the checker accepts but the route text cannot hold: one route over
// more arcs than a route line lists, one depot sending more than 50 routes.
TEST(LowerBound, StaysBelowPlansBeyondTheRouteTextsLimits) {
    {
        SCOPED_TRACE("one route drives six arcs where the text would list three nodes");
        RoutingProblem problem = streetRow(4);
        problem.maxRouteNodes = 3;
        problem.depots = {{1, 1, 5000, 100}};
        problem.tasks = {test_support::side(1, 2), test_support::side(2, 3),
                         test_support::side(3, 4)};
        const ShortestPaths paths(problem);
        RoutingProblem unlimited = problem;
        unlimited.maxRouteNodes = 1000;
        const Cents oneRoute = driveRoutes(unlimited, paths, {{0, {0, 1, 2}}}).cost();
        EXPECT_EQ(oneRoute, wholeCents(100 + 10 + 600));
        EXPECT_EQ(fewestRoutes(problem), 1);
        EXPECT_LE(computeLowerBound(problem, paths).total(), oneRoute);
        EXPECT_LE(computeLowerBound(problem, paths, RelaxationLimits{0, 0}).total(), oneRoute);
    }
    {
        SCOPED_TRACE("55 routes from the cheap depot, none from the dear one");
        RoutingProblem problem = streetRow(56);
        problem.maxRoutes = 50;
        problem.vehicle.capacity = 10;
        problem.depots = {{1, 1, 100000, 100}, {2, 56, 100000, 500000}};
        std::vector<PlannedRoute> plan;
        for (int node = 2; node <= 56; ++node) {
            problem.tasks.push_back(taskNode(node, 10));
            plan.push_back({0, {node - 2}});
        }
        const ShortestPaths paths(problem);
        RoutingProblem unlimited = problem;
        unlimited.maxRoutes = 1000;
        const Cents cost = driveRoutes(unlimited, paths, plan).cost();
        const LowerBound bound = computeLowerBound(problem, paths);
        EXPECT_EQ(bound.source, BoundSource::Relaxation);
        EXPECT_LE(bound.total(), cost);
        EXPECT_EQ(bound.routes, 55);
        EXPECT_EQ(bound.opening, wholeCents(100));
    }
}

// A city of one depot and 1,240 required sides. Without the route
// text, one route serves them all; the checker accepts it, and the bound
// printed for the text plan must stay below it too.
TEST(LowerBound, StaysBelowAOneRouteJsonPlanOfALargeCity) {
    const problem::Problem problem =
        test_support::seriesProblem(123456833, {20, 20, 20, 20, 20, 20, 0, 10});
    SolveSettings settings;
    settings.textLimits = false;
    settings.search.rounds = 1;
    settings.search.parameters.relaxationStart = 0;
    settings.search.parameters.boundNodes = 0;
    const SolveOutcome json = solveProblem(problem, settings);
    ASSERT_TRUE(json.found);
    const SelfCheck check = checkSolution(problem, json.solution, false);
    ASSERT_TRUE(check.faults.empty());
    std::size_t longest = 0;
    for (const problem::Route& route : json.solution.routes)
        longest = std::max(longest, route.nodes.size());
    EXPECT_GT(longest, 441u); // beyond what a route line holds
    const Cents cost = check.asJson.cost.total();
    EXPECT_LE(json.bound.total(), cost);
    const ComputedBound full = lowerBoundOf(problem, BoundSettings{});
    EXPECT_TRUE(full.warning.empty());
    EXPECT_LE(full.bound.total(), cost);
    EXPECT_GT(full.cpuSeconds, 0);
}

// solve reports the bound lowerBoundOf gives for its settings (evaluate's),
// with the route text's limits or without, with the relaxation or without.
TEST(LowerBound, SolveReportsTheBoundOfItsSettings) {
    const problem::Problem problem = test_support::seriesProblem(123456791);
    for (const long nodes : {0L, 2000L})
        for (const bool textLimits : {true, false}) {
            SCOPED_TRACE("bound_nodes " + std::to_string(nodes) +
                         (textLimits ? ", text limits" : ", JSON only"));
            SolveSettings settings;
            settings.textLimits = textLimits;
            settings.search.rounds = 2;
            settings.search.parameters.boundNodes = nodes;
            const SolveOutcome outcome = solveProblem(problem, settings);
            const ComputedBound alone = lowerBoundOf(problem, boundSettingsOf(settings));
            EXPECT_EQ(outcome.bound.total(), alone.bound.total());
            EXPECT_EQ(outcome.bound.source, alone.bound.source);
            EXPECT_EQ(outcome.bound.opening, alone.bound.opening);
            EXPECT_EQ(outcome.bound.vehicles, alone.bound.vehicles);
            EXPECT_EQ(outcome.bound.length, alone.bound.length);
            if (nodes == 0) {
                EXPECT_EQ(alone.bound.source, BoundSource::Separate);
            }
        }
}

// Sets the environment's fault for the helper process while it lives.
class HelperFault {
public:
    explicit HelperFault(int signal) {
        ::setenv("LRPCITY_TEST_RELAXATION_SIGNAL", std::to_string(signal).c_str(), 1);
    }
    ~HelperFault() { ::unsetenv("LRPCITY_TEST_RELAXATION_SIGNAL"); }
    HelperFault(const HelperFault&) = delete;
    HelperFault& operator=(const HelperFault&) = delete;
};

TEST(Relaxation, AHelperThatDiesLeavesThePlanAndTheSeparateBounds) {
    if (!relaxationRunsInHelperProcess())
        GTEST_SKIP() << "this build solves the relaxation in its own process, with no helper";

    const problem::Problem problem = test_support::seriesProblem(123456791);
    SolveSettings settings;
    settings.search.rounds = 3;
    BoundSettings separateOnly;
    separateOnly.relaxation.nodes = 0;
    const LowerBound separate = lowerBoundOf(problem, separateOnly).bound;
    for (const auto& [signal, name] :
         {std::pair{9, "signal 9 (Killed)"}, std::pair{11, "signal 11 (Segmentation fault)"}}) {
        SCOPED_TRACE(name);
        const HelperFault fault(signal);
        const SolveOutcome outcome = solveProblem(problem, settings);
        ASSERT_TRUE(outcome.found);
        EXPECT_EQ(outcome.bound.total(), separate.total());
        EXPECT_EQ(outcome.bound.source, BoundSource::Separate);
        EXPECT_NE(outcome.boundWarning.find(name), std::string::npos) << outcome.boundWarning;
        EXPECT_NE(outcome.boundWarning.find("separate bounds"), std::string::npos);
        const ComputedBound alone = lowerBoundOf(problem, BoundSettings{});
        EXPECT_EQ(alone.bound.total(), separate.total());
        EXPECT_FALSE(alone.complete);
        EXPECT_EQ(alone.warning, outcome.boundWarning);
    }
    EXPECT_TRUE(lowerBoundOf(problem, BoundSettings{}).complete);
}

// A stop request while the helper solves the largest city (most of a
// second when left alone) kills it at the next look, leaving no process.
TEST(Relaxation, AStopRequestEndsTheHelperAtOnce) {
    if (!relaxationRunsInHelperProcess())
        GTEST_SKIP() << "this build solves the relaxation in its own process, with no helper";

    const problem::Problem city =
        test_support::seriesProblem(123456833, {20, 20, 20, 20, 20, 10, 10, 10});
    const RoutingProblem problem = routingProblemOf(city, {});
    std::atomic<bool> stop{false};
    int polls = 0;
    RelaxationControl control;
    control.stopRequest = &stop;
    control.poll = [&] {
        if (++polls == 2) stop.store(true);
    };
    Relaxation relaxation(problem, fewestRoutes(problem), RelaxationLimits{}, control);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(relaxation.result().has_value());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(relaxation.stopped());
    EXPECT_TRUE(relaxation.failure().empty());
    EXPECT_EQ(polls, 2);
    EXPECT_LT(seconds, 0.25);
    // The helper was reaped: this process has no child left.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(Search, StopsAtOnceWhenItsPlanReachesTheBound) {
    // The row where the best plan is plain: one route from node 1 serving
    // the side on its way to node 3; the bound meets it (within its cent).
    RoutingProblem row = streetRow(3);
    row.depots = {{1, 1, 5000, 700}};
    row.tasks = {taskNode(3, 200), test_support::side(1, 2)};
    const ShortestPaths paths(row);
    SearchOptions options;
    options.rounds = 1000;
    Relaxation relaxation(row, fewestRoutes(row), RelaxationLimits{});
    const LowerBound separate = separateLowerBound(row, paths);
    const auto atBound = [&](Cents cost) {
        return strongerBound(separate, relaxation.resultSoFar()).reachedBy(cost);
    };
    const SearchResult result = runSearch(row, paths, options, SearchClock(), &relaxation, atBound);
    EXPECT_EQ(result.effort.stoppedBy, StopReason::Optimal);
    EXPECT_EQ(result.effort.rounds, 0);
    EXPECT_STREQ(stopReasonName(StopReason::Optimal), "optimal");
    // A bound one cent lower: the search runs to its limit.
    const auto below = [&](Cents cost) {
        LowerBound bound = strongerBound(separate, relaxation.resultSoFar());
        bound.proven -= 1;
        return bound.reachedBy(cost);
    };
    const SearchResult full = runSearch(row, paths, options, SearchClock(), &relaxation, below);
    EXPECT_EQ(full.effort.stoppedBy, StopReason::Rounds);
    EXPECT_EQ(full.effort.rounds, 1000);
}

TEST(LowerBound, IsReachedByACostWithinItsRoundingAndNoHigher) {
    LowerBound bound;
    bound.proven = 1000;
    bound.slack = 2;
    EXPECT_TRUE(bound.reachedBy(999));
    EXPECT_TRUE(bound.reachedBy(1002));
    EXPECT_FALSE(bound.reachedBy(1003));
    bound.slack = 0;
    EXPECT_TRUE(bound.reachedBy(1000));
    EXPECT_FALSE(bound.reachedBy(1001));
}

} // namespace
} // namespace lrp::solve
