// A spread of series instances, solved briefly: the checker must accept every
// solution as written in JSON. (The full series is run by hand; see
// docs/solver.md.)
#include "model/errors.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "solve_fixture.hpp"

#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

TEST(SeriesSample, EverySolutionPassesTheChecker) {
    SolveSettings settings;
    settings.search.rounds = 3;
    settings.search.checkMoves = true; // every move applied is priced exactly
    int solved = 0;
    for (uint32_t index = 1; index <= 1000; index += 111) {
        const uint32_t seed = 123456789u + index;
        problem::Problem problem;
        try {
            problem = test_support::seriesProblem(seed);
        } catch (const DepotLimitError&) {
            continue; // this seed builds no instance
        }
        const SolveOutcome outcome = solveProblem(problem, settings);
        ASSERT_TRUE(outcome.found) << "seed " << seed;
        const SelfCheck check = checkSolution(problem, outcome.solution);
        EXPECT_TRUE(check.faults.empty()) << "seed " << seed << ": " << check.faults.front();
        EXPECT_EQ(check.asJson.cost.total(), outcome.driven.cost()) << "seed " << seed;
        EXPECT_LE(outcome.bound.total(), outcome.driven.cost()) << "seed " << seed;
        ++solved;
    }
    EXPECT_GE(solved, 5);
}

} // namespace
} // namespace lrp::solve
