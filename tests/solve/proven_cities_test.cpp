// Small node-task cities whose optimum an exact program proved
// (bench/exact_small.cpp, docs/solver.md): the lower bound stays below each
// optimum, and the search reaches it within a fixed number of rounds.
#include "solve/lower_bound.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "solve_fixture.hpp"

#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

struct ProvenCity {
    uint32_t seed;
    SliderPositions sliders;
    Cents optimum;
    Cents leastBound; // the bound as it stands: a change that weakens it shows
};

const SliderPositions kNodeTasks{10, 10, 10, 10, 10, 0, 6, 10};
const SliderPositions kOneWayNodeTasks{10, 10, 10, 10, 18, 0, 6, 10};

TEST(ProvenCities, TheBoundStaysBelowEachOptimumAndTheSearchReachesIt) {
    const ProvenCity cities[] = {
        {200001, kNodeTasks, 881890, 881889},   {200002, kNodeTasks, 471164, 471163},
        {200021, kNodeTasks, 1179425, 1155219}, {3, kOneWayNodeTasks, 993494, 900620},
        {4, kOneWayNodeTasks, 611042, 611041},
    };
    for (const ProvenCity& city : cities) {
        SCOPED_TRACE("seed " + std::to_string(city.seed));
        const problem::Problem problem = test_support::seriesProblem(city.seed, city.sliders);
        SolveSettings settings;
        settings.search.rounds = 200;
        const SolveOutcome outcome = solveProblem(problem, settings);
        ASSERT_TRUE(outcome.found);
        EXPECT_TRUE(checkSolution(problem, outcome.solution).faults.empty());
        EXPECT_EQ(outcome.driven.cost(), city.optimum);
        EXPECT_LE(outcome.bound.total(), city.optimum);
        EXPECT_GE(outcome.bound.total(), city.leastBound);
    }
}

} // namespace
} // namespace lrp::solve
