#pragma once
// The search as a whole: first solutions from split giant tours, then rounds
// of ruin and recreate (or a depot closed or opened) followed by descent,
// keeping the best solution seen, until the round count or the time is spent.
#include "solve/relaxation_bound.hpp"
#include "solve/routing_problem.hpp"
#include "solve/search_clock.hpp"
#include "solve/search_effort.hpp"
#include "solve/search_parameters.hpp"
#include "solve/shortest_paths.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace lrp::solve {

struct PlannedRoute {
    int depot = 0; // index into RoutingProblem::depots
    std::vector<int> tasks;
};

struct SearchProgress {
    long round = 0;
    double seconds = 0;
    Cents bestCost = 0;
};

// The search ends at the first round boundary where any limit is reached
// (the first plan is always completed). With `rounds` alone the run depends
// only on the problem and the seed.
struct SearchOptions {
    double timeLimit = 0;    // wall seconds since the solve began; 0: no limit
    double cpuTimeLimit = 0; // CPU seconds of the calling thread; 0: no limit
    long rounds = 0;         // 0: no limit (then some other limit or stopRequest must end it)
    uint32_t seed = 1;
    SearchParameters parameters;
    // Compare every applied move's price with the change of the plan's cost
    // and throw std::logic_error on a difference; on in debug builds.
#ifdef NDEBUG
    bool checkMoves = false;
#else
    bool checkMoves = true;
#endif
    // Checked between rounds; when it reads true the search ends and returns
    // the best plan so far. Setting it is safe from a signal handler (a
    // lock-free atomic). Not owned; must outlive the search.
    const std::atomic<bool>* stopRequest = nullptr;
    std::function<void(const SearchProgress&)> progress; // called now and then
    // Called about every 20 ms while the search waits for the relaxation's
    // helper process (it may set stopRequest, which ends the helper at once).
    std::function<void()> waiting;
};

struct SearchResult {
    bool found = false;
    std::vector<PlannedRoute> routes;
    Cents cost = 0; // as the search prices it, sides served by their own route
    SearchEffort effort;
};

// `clock`: when the solve began (limits and moments count from there).
// `relaxation`: the problem's relaxation, solved when the search first wants
// it (may be null). `atBound`: whether a plan of the given cost reaches the
// lower bound known so far; when the best plan does, the search stops
// (StopReason::Optimal). May be empty.
SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options, const SearchClock& clock,
                       Relaxation* relaxation, const std::function<bool(Cents)>& atBound = {});
SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options);

} // namespace lrp::solve
