// How a search ends (round count, CPU time, a stop request from elsewhere)
// and what it reports of its effort: a run record is built from these.
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "solve_fixture.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace lrp::solve {
namespace {

constexpr uint32_t kSeriesSeed = 123456795; // 11 routes, many depots

// A safety net so a search that ignores its stop still ends.
constexpr double kSafetySeconds = 60;

// An ASSERT here leaves only this helper, so the calling test goes on after a missing plan. The
// message may call faults.front() because gtest evaluates the streamed part only when the
// expectation fails, that is, when there is at least one fault.
void expectFeasibleBest(const problem::Problem& problem, const SolveOutcome& outcome) {
    ASSERT_TRUE(outcome.found);
    const SelfCheck check = checkSolution(problem, outcome.solution);
    EXPECT_TRUE(check.faults.empty()) << check.faults.front();
}

TEST(SearchLimits, AStopRequestFromAnotherThreadEndsTheSearchWithItsBestPlan) {
    const problem::Problem problem = test_support::seriesProblem(kSeriesSeed);
    std::atomic<bool> stop{false};
    SolveSettings settings;
    settings.search.timeLimit = kSafetySeconds;
    settings.search.stopRequest = &stop;
    // The 300 ms let the search get under way before the flag flips. The thread writes a local of
    // this test through a reference, so it has to be joined before `stop` goes out of scope.
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.store(true);
    });
    const SolveOutcome outcome = solveProblem(problem, settings);
    stopper.join();
    EXPECT_EQ(outcome.effort.stoppedBy, StopReason::StopRequest);
    expectFeasibleBest(problem, outcome);
}

TEST(SearchLimits, AStopRequestedBeforehandStillGivesTheFirstPlan) {
    const problem::Problem problem = test_support::seriesProblem(kSeriesSeed);
    // Being const, the flag shows that the search only reads it: stopRequest takes a pointer to a
    // const atomic.
    const std::atomic<bool> stop{true};
    SolveSettings settings;
    settings.search.timeLimit = kSafetySeconds;
    settings.search.stopRequest = &stop;
    const SolveOutcome outcome = solveProblem(problem, settings);
    EXPECT_EQ(outcome.effort.stoppedBy, StopReason::StopRequest);
    // The first plan counts as round 0, so a plan is found although no round was run.
    EXPECT_EQ(outcome.effort.rounds, 0);
    expectFeasibleBest(problem, outcome);
}

TEST(SearchLimits, TheCpuTimeLimitEndsTheSearchOnceSpent) {
    const problem::Problem problem = test_support::seriesProblem(kSeriesSeed);
    SolveSettings settings;
    settings.search.timeLimit = kSafetySeconds;
    // Far below the 60 s of the other limit, so CpuTime is the reason expected.
    settings.search.cpuTimeLimit = 0.3;
    const SolveOutcome outcome = solveProblem(problem, settings);
    EXPECT_EQ(outcome.effort.stoppedBy, StopReason::CpuTime);
    // The search stops after the limit is spent, so the reported figure may exceed 0.3 but not
    // fall short of it.
    EXPECT_GE(outcome.effort.cpuSeconds, 0.3);
    expectFeasibleBest(problem, outcome);
}

TEST(EffortReport, TracesEveryNewBestUpToTheOneReturned) {
    const problem::Problem problem = test_support::seriesProblem(kSeriesSeed);
    SolveSettings settings;
    settings.search.rounds = 60;
    const SolveOutcome outcome = solveProblem(problem, settings);
    ASSERT_TRUE(outcome.found);
    const SearchEffort& effort = outcome.effort;
    EXPECT_EQ(effort.stoppedBy, StopReason::Rounds);
    EXPECT_EQ(effort.rounds, 60);
    EXPECT_EQ(effort.firstFeasible.round, 0);
    ASSERT_FALSE(effort.improvements.empty());
    EXPECT_EQ(effort.improvements.front().at.round, 0);
    // Cost must fall and the round must rise strictly, so one round adds at most one improvement.
    // The two clocks may stand still between entries, as quick rounds can share a reading.
    for (std::size_t k = 1; k < effort.improvements.size(); ++k) {
        const Improvement& before = effort.improvements[k - 1];
        const Improvement& now = effort.improvements[k];
        EXPECT_LT(now.cost, before.cost) << k;
        EXPECT_GT(now.at.round, before.at.round) << k;
        EXPECT_GE(now.at.seconds, before.at.seconds) << k;
        EXPECT_GE(now.at.cpuSeconds, before.at.cpuSeconds) << k;
    }
    const Improvement& last = effort.improvements.back();
    EXPECT_EQ(last.at.round, effort.best.round);
    EXPECT_LE(last.at.round, effort.rounds);
    // The plan written drops sides other routes drive anyway: never dearer.
    EXPECT_LE(std::llround(outcome.driven.cost() * 100), last.cost);
    EXPECT_LE(effort.best.seconds, effort.seconds);
}

} // namespace
} // namespace lrp::solve
