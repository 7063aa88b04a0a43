#pragma once
// The search as a whole: first solutions from split giant tours, then rounds
// of ruin and recreate (or a depot closed or opened) followed by descent,
// keeping the best solution seen, until the round count or the time is spent.
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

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

struct SearchOptions {
    double timeLimit = 0; // seconds; 0: no limit
    long rounds = 0;      // 0: no limit (then timeLimit must be set)
    uint32_t seed = 1;
    std::function<void(const SearchProgress&)> progress; // called now and then
};

struct SearchResult {
    bool found = false;
    std::vector<PlannedRoute> routes;
    double cost = 0; // as the search prices it, sides served by their own route
    long rounds = 0;
    double seconds = 0;
    double firstFoundSeconds = 0;
};

SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options);

} // namespace lrp::solve
