#pragma once
// The search as a whole: first solutions from split giant tours, then rounds
// of ruin and recreate (or a depot closed or opened) followed by descent,
// keeping the best solution seen, until the round count or the time is spent.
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
    double bestCost = 0;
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
    // Checked between rounds; when it reads true the search ends and returns
    // the best plan so far. Setting it is safe from a signal handler (a
    // lock-free atomic). Not owned; must outlive the search.
    const std::atomic<bool>* stopRequest = nullptr;
    std::function<void(const SearchProgress&)> progress; // called now and then
};

struct SearchResult {
    bool found = false;
    std::vector<PlannedRoute> routes;
    double cost = 0; // as the search prices it, sides served by their own route
    SearchEffort effort;
};

// `clock`: when the solve began (limits and moments count from there).
SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options, const SearchClock& clock);
SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options);

} // namespace lrp::solve
