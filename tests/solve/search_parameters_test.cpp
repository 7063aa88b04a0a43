// The search's numbers as the command line sets them: names, ranges, whole
// numbers, and that the search runs with what it is given.
#include "model/errors.hpp"
#include "solve/acceptance.hpp"
#include "solve/search.hpp"
#include "solve/solver.hpp"
#include "solve_fixture.hpp"

#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

double valueOf(const SearchParameters& parameters, const std::string& name) {
    for (const auto& [entry, value] : parameterValues(parameters))
        if (entry == name) return value;
    ADD_FAILURE() << "no parameter " << name;
    return 0;
}

TEST(SearchParameters, TakesValuesWithinRangeUpToTheLimits) {
    const struct {
        const char* assignment;
        const char* name;
        double value;
    } cases[] = {
        {"acceptance=0", "acceptance", 0},
        {"acceptance=1", "acceptance", 1},
        {"acceptance=0.01", "acceptance", 0.01},
        {"neighbours=1", "neighbours", 1},
        {"neighbours=1000", "neighbours", 1000},
        {"removal_share=0.5", "removal_share", 0.5},
        {"weight_open_depot=0", "weight_open_depot", 0},
        {"depot_room=1e1", "depot_room", 10},
    };
    for (const auto& c : cases) {
        SearchParameters parameters;
        setParameter(parameters, c.assignment);
        EXPECT_EQ(valueOf(parameters, c.name), c.value) << c.assignment;
    }
}

TEST(SearchParameters, RefusesUnknownNamesAndValuesOutOfRangeNamingThem) {
    const struct {
        const char* assignment;
        const char* said;
    } cases[] = {
        {"nonsense=1", "unknown parameter 'nonsense'; valid names: neighbours, acceptance"},
        {"acceptance", "expected name=value"},
        {"acceptance=", "acceptance: expected a number from 0 to 1, got ''"},
        {"acceptance=1.0001", "acceptance: expected a number from 0 to 1"},
        {"acceptance=-0.1", "acceptance"},
        {"acceptance=nan", "acceptance"},
        {"acceptance=inf", "acceptance"},
        {"acceptance=0.1x", "acceptance"},
        {"neighbours=0", "neighbours: expected a whole number from 1 to 1000"},
        {"neighbours=1001", "neighbours"},
        {"neighbours=2.5", "neighbours: expected a whole number"},
        {"Acceptance=0.1", "unknown parameter 'Acceptance'"},
    };
    for (const auto& c : cases) {
        SearchParameters parameters;
        try {
            setParameter(parameters, c.assignment);
            ADD_FAILURE() << c.assignment << " was taken";
        } catch (const ArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos)
                << c.assignment << ": " << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("--param: ", 0), 0u) << error.what();
        }
    }
}

TEST(SearchParameters, ReachTheSearchAndComeBackWithTheOutcome) {
    const problem::Problem problem = test_support::seriesProblem(123456795);
    SolveSettings settings;
    settings.search.rounds = 30;
    // No perturbation kind left to draw: every round keeps the first plan.
    for (const char* weight : {"weight_open_depot=0", "weight_close_depot=0",
                               "weight_random_removal=0", "weight_related_removal=0"})
        setParameter(settings.search.parameters, weight);
    const SolveOutcome outcome = solveProblem(problem, settings);
    ASSERT_TRUE(outcome.found);
    EXPECT_EQ(outcome.effort.improvements.size(), 1u);
    EXPECT_EQ(outcome.effort.rounds, 30);
    EXPECT_EQ(valueOf(outcome.parameters, "weight_related_removal"), 0);
}

// The acceptance threshold at its limits: a plan dearer than the current one
// by less than the share is taken, one dearer by exactly the share is not,
// and at 0 only a cheaper plan is.
TEST(SearchParameters, AcceptanceTakesPlansDearerByLessThanTheShareOnly) {
    const struct {
        Cents candidate, current;
        double threshold;
        bool taken;
    } cases[] = {
        {100999, 100000, 0.01, true}, {101000, 100000, 0.01, false}, {101001, 100000, 0.01, false},
        {99999, 100000, 0, true},     {100000, 100000, 0, false},    {199999, 100000, 1, true},
        {200000, 100000, 1, false},   {100001, 100000, 0.002, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptable(c.candidate, c.current, c.threshold), c.taken)
            << c.candidate << " against " << c.current << " at " << c.threshold;
}

// removal_most caps the tasks a perturbation removes, below 4 too: each value
// gives another search (all four ran the same search when small values were
// raised to 4).
TEST(SearchParameters, RemovalMostBelowFourChangesWhatTheSearchRemoves) {
    const RoutingProblem view = routingProblemOf(test_support::seriesProblem(123456795), {});
    const ShortestPaths paths(view);
    std::vector<std::vector<long>> priced;
    for (const char* most :
         {"removal_most=1", "removal_most=2", "removal_most=3", "removal_most=4"}) {
        SearchOptions options;
        options.rounds = 30;
        for (const char* assignment : {"removal_least=1", "removal_share=1", most})
            setParameter(options.parameters, assignment);
        const SearchResult result = runSearch(view, paths, options);
        ASSERT_TRUE(result.found);
        std::vector<long> tried;
        for (const OperatorStats& op : result.effort.operators)
            tried.push_back(op.tried);
        for (const auto& other : priced)
            EXPECT_NE(tried, other) << most << " searched as a smaller value did";
        priced.push_back(tried);
    }
}

} // namespace
} // namespace lrp::solve
