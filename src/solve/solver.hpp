#pragma once
// Solving the location-routing problem of an instance: the search, the routes
// as street nodes, and the lower bound to compare with.
#include "problem/problem.hpp"
#include "problem/solution.hpp"
#include "solve/driven_routes.hpp"
#include "solve/lower_bound.hpp"
#include "solve/search.hpp"

#include <vector>

namespace lrp::solve {

struct SolveSettings {
    std::vector<int> depots; // candidate depot numbers; empty: all
    SearchOptions search;    // limits, seed, parameters, stop request, progress
};

struct SolveOutcome {
    bool found = false;
    problem::Solution solution; // depots named, served tasks listed
    DrivenSolution driven;      // the same with figures per route
    LowerBound bound;
    // The search's effort: its clocks start when solveProblem is called
    // (the shortest paths count), and stop before the bound is computed.
    SearchEffort effort;
    double boundCpuSeconds = 0;  // computing the lower bound, after the search
    SearchParameters parameters; // those the search ran with
};

// Runs on the calling thread; several solves may run in parallel threads.
SolveOutcome solveProblem(const problem::Problem& problem, const SolveSettings& settings);

} // namespace lrp::solve
