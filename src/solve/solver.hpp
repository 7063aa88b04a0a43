#pragma once
// Solving the location-routing problem of an instance: the search, the routes
// as street nodes, and the lower bound to compare with.
#include "problem/problem.hpp"
#include "problem/solution.hpp"
#include "solve/driven_routes.hpp"
#include "solve/lower_bound.hpp"
#include "solve/search.hpp"

#include <optional>
#include <string>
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
    // Used in place of computing the bound and solving the relaxation. It
    // comes from a file, so it may end the search as optimal only once
    // computed again (see SolveOutcome::knownBound).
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
    // CPU seconds of the lower bound: the separate bounds and its relaxation's
    // helper process (solved during the search when it gives the search its
    // start, and then part of effort.cpuSeconds too); 0 for a known bound.
    double boundCpuSeconds = 0;
    // The relaxation failed and the separate bounds stand: why, in English.
    std::string boundWarning;
    // The relaxation neither failed nor was stopped: the same settings give
    // the same bound again (what a cache may keep).
    bool boundComplete = true;
    // The relaxation as solved (or as known), to keep beside the bound.
    std::optional<RelaxationBound> relaxation;
    SearchParameters parameters; // those the search ran with
    // What became of SolveSettings::knownBound: taken as it stands; or
    // computed again when the search's plan reached it, and then found the
    // same (Confirmed) or not (Refuted). Computed again, the bound and its
    // CPU seconds above are the computation's.
    enum class Known { Taken, Confirmed, Refuted };
    Known knownBound = Known::Taken;
};

// Runs on the calling thread; several solves may run in parallel threads.
// The bound is the one lowerBoundOf(problem, boundSettingsOf(settings)) gives.
SolveOutcome solveProblem(const problem::Problem& problem, const SolveSettings& settings);

// What the bound of a solve with `settings` depends on: its candidate depots
// and `bound_nodes`.
BoundSettings boundSettingsOf(const SolveSettings& settings);

} // namespace lrp::solve
