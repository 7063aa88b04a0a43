// The search's numbers as the command line sets them: names, ranges, whole
// numbers, and that the search runs with what it is given.
#include "model/errors.hpp"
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

} // namespace
} // namespace lrp::solve
