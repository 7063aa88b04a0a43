#pragma once
// A lower bound from a relaxation of the whole problem, solved as a mixed
// integer program (COIN-OR CBC): which depots open (0/1) and how many routes
// each sends out (whole), with the driving as a circulation over the street
// arcs that drives every required side, enters every task node and leaves
// each depot once per route, and carries the load from the depots to the task
// nodes at most a vehicle load per pass. Every plan gives a solution of it,
// and satisfies the cuts added to it (relaxation_cuts.hpp), so its optimum
// (or the bound proven when the search of it stops early) is a lower bound on
// every plan's cost.
#include "solve/routing_problem.hpp"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lrp::solve {

struct RelaxationLimits {
    long nodes = 2000;   // branch-and-bound nodes; the bound proven so far counts
    double seconds = 60; // CPU seconds, a safety net (a run ended by it is not repeatable)
    // The times each street arc is driven taken as whole numbers, as they are
    // in every plan: a stronger bound, but one that needs far more nodes to
    // prove (seconds on small cities, out of reach on the largest), so only
    // the reference library's bounds ask for it.
    bool wholeDriving = false;
    // Rounded capacity inequalities added before the search, found in rounds
    // on the linear relaxation (capacity_cuts.hpp): over sets of street
    // nodes without depots, and over sets that hold depots, counting their
    // routes. Off only to measure what each brings.
    bool capacityCuts = true;
    bool depotSetCuts = true;
    bool depotCuts = true; // a depot's supply by whole routes, and how many depots open
    int cutRounds = 30;
};

// Who may end a relaxation early, and how often it asks. Neither changes its
// value, only whether there is one.
struct RelaxationControl {
    // Read while the helper process runs: once it reads true the helper is
    // killed at once and there is no result. Not owned; may be null.
    const std::atomic<bool>* stopRequest = nullptr;
    // Called about every 20 ms while the helper runs (a caller that learns of
    // a stop only when asked, such as Python's signal check, sets
    // `stopRequest` from it).
    std::function<void()> poll;
};

struct RelaxationBound {
    bool solved = false;        // to the end: the parts below add up to `proven`
    bool stoppedByTime = false; // cut short by its CPU seconds
    bool byCbc = false;         // searched by CBC, not by the small programs' own search
    // The depots open in the best solution of the relaxation found (empty
    // when none was found): a good guess of which depots a plan should open.
    std::vector<char> open;
    Cents proven = 0; // rounded down, with room for the solver's tolerances
    Cents slack = 0;  // that room: the solver's optimum, rounded up, less `proven`
    Cents opening = 0;
    Cents vehicles = 0;
    int routes = 0;
    Cents length = 0;
};

// `minRoutes`: routes any plan needs. Nothing when the relaxation has no
// solution or the solver gives up. Solved in a child process: CBC keeps state
// in statics, so two models solved at once in one process (a set solved with
// several jobs, Python threads) disturb each other; each child solves as if
// alone, in parallel with the others (the sanitized build solves in this
// process, one at a time: see the .cpp). Its CPU seconds are added to
// `*childCpuSeconds` when given. Throws Error when the child cannot run or
// fails (killed, out of memory, no process left); nothing when stopped.
// For tests, LRPCITY_TEST_RELAXATION_SIGNAL=<number> in the environment makes
// the child kill itself with that signal before it solves.
std::optional<RelaxationBound> solveRelaxation(const RoutingProblem& problem, int minRoutes,
                                               const RelaxationLimits& limits,
                                               double* childCpuSeconds = nullptr,
                                               const RelaxationControl& control = {});

// The relaxation of one problem, solved on first use and kept: the search
// takes its depots as a start, the lower bound its bound.
class Relaxation {
public:
    Relaxation(const RoutingProblem& problem, int minRoutes, const RelaxationLimits& limits,
               RelaxationControl control = {})
        : problem_(problem), minRoutes_(minRoutes), limits_(limits), control_(std::move(control)) {}
    // Solved within the limits, or within `seconds` when fewer (a result cut
    // short by them is solved again when asked with more time). Nothing when
    // it failed (see failure()) or was stopped: the relaxation only
    // strengthens the bound, so its failure ends nothing else.
    const std::optional<RelaxationBound>& result(double seconds = 1e30);
    // What it has without solving anything (nothing before the first result()).
    const std::optional<RelaxationBound>& resultSoFar() const { return result_; }
    // Why its helper failed, in English; empty when it did not.
    const std::string& failure() const { return failure_; }
    // It was asked to stop before it ended.
    bool stopped() const { return stopped_; }
    // The CPU seconds its solving took, in child processes; the caller's
    // clocks do not see them.
    const double& childCpuSeconds() const { return childCpuSeconds_; }
    // A result solved before with the same limits (kept by the caller): used
    // as is, nothing is solved.
    void preset(std::optional<RelaxationBound> known);

private:
    const RoutingProblem& problem_;
    int minRoutes_;
    RelaxationLimits limits_;
    RelaxationControl control_;
    bool done_ = false;
    bool stopped_ = false;
    std::string failure_;
    double secondsGiven_ = 0;
    std::optional<RelaxationBound> result_;
    double childCpuSeconds_ = 0;
};

// Whether the relaxation is solved in a helper process (a stop ends it at
// once; its death leaves the separate bounds). The sanitized build solves it
// in the calling process, where neither can happen.
bool relaxationRunsInHelperProcess();

} // namespace lrp::solve
