#pragma once
// Solving the location-routing problem of an instance: the search, the routes
// as street nodes, and the lower bound to compare with.
#include "problem/problem.hpp"
#include "problem/solution.hpp"
#include "solve/driven_routes.hpp"
#include "solve/lower_bound.hpp"
#include "solve/search.hpp"

#include <optional>
#include <vector>

namespace lrp::solve {

// A bound computed before for the same problem, candidate depots, route
// limits and `bound_nodes` (a cache, a set's table): the bound and the
// relaxation the search starts from.
struct KnownBound {
    LowerBound bound;
    std::optional<RelaxationBound> relaxation;
};

struct SolveSettings {
    std::vector<int> depots; // candidate depot numbers; empty: all
    SearchOptions search;    // limits, seed, parameters, stop request, progress
    // Keep within what the route text can hold (50 routes of 441 nodes);
    // false for a plan written in JSON only, which has no such limits.
    bool textLimits = true;
    // Used in place of computing the bound and solving the relaxation.
    std::optional<KnownBound> knownBound;
};

struct SolveOutcome {
    bool found = false;
    problem::Solution solution; // depots named, served tasks listed
    DrivenSolution driven;      // the same with figures per route
    LowerBound bound;
    // The search's effort: its clocks start when solveProblem is called
    // (the shortest paths count), and stop before the bound is computed.
    SearchEffort effort;
    // Computing the lower bound: the separate bounds after the search and the
    // relaxation wherever it was solved (also charged to the search's clock
    // when the search solved it); 0 for a known bound.
    double boundCpuSeconds = 0;
    // The relaxation as solved (or as known), to keep beside the bound.
    std::optional<RelaxationBound> relaxation;
    SearchParameters parameters; // those the search ran with
};

// Runs on the calling thread; several solves may run in parallel threads.
SolveOutcome solveProblem(const problem::Problem& problem, const SolveSettings& settings);

} // namespace lrp::solve
