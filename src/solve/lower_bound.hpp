#pragma once
// A lower bound on the cost of any feasible plan: three separate bounds on
// the three parts of the cost, and, when it is stronger, the bound of a
// relaxation that decides depots, vehicles and driving together.
#include "problem/problem.hpp"
#include "solve/relaxation_bound.hpp"
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

namespace lrp::solve {

enum class BoundSource {
    Separate,             // the three parts bound their shares of the cost each
    Relaxation,           // the relaxation solved to the end; the parts are its solution's
    RelaxationUnfinished, // the relaxation's search stopped at its limits: `proven` only
    // Proven elsewhere and kept beside a set (a reference library's table of
    // best-known plans and bounds): `proven` only, above the parts computed here.
    Recorded,
};

struct LowerBound {
    // The bound's parts, adding up to opening + vehicles + length. Separate:
    // the cheapest depots that hold the total quantity, the fewest vehicles
    // by capacity and by route size, the required sides and the driving
    // between them. Relaxation: the parts of its optimal solution.
    Cents opening = 0;
    int routes = 0;
    Cents vehicles = 0;
    Cents length = 0;
    BoundSource source = BoundSource::Separate;
    Cents proven = 0; // the bound; above the parts' sum only when RelaxationUnfinished
    // How far below the relaxation's own optimum `proven` was rounded to
    // stay clear of the solver's tolerances: a plan within it is optimal as
    // far as the solver can tell.
    Cents slack = 0;
    Cents total() const { return proven; }
    // A plan of this cost is as cheap as the bound allows. The relaxation's
    // `proven` sits a relative millionth below its optimum, so without the
    // slack it could never end a search.
    bool reachedBy(Cents cost) const { return cost <= proven + slack; }
};

// What the bound depends on besides the instance: a cache of bounds keys on
// the instance and these.
struct BoundSettings {
    std::vector<int> depots;     // candidate depot numbers; empty: all
    RelaxationLimits relaxation; // nodes 0: the separate bounds only
};

struct ComputedBound {
    LowerBound bound;
    // CPU seconds it took: the separate bounds on the calling thread and the
    // relaxation's helper process.
    double cpuSeconds = 0;
    // Why the relaxation failed and the separate bounds stand, in English;
    // empty when it did not fail.
    std::string warning;
    // Neither failed nor stopped: the same settings give the same bound again
    // (what a cache may keep).
    bool complete = true;
    // The relaxation's result as solved: what a search given this bound
    // starts from.
    std::optional<RelaxationBound> relaxation;
};

// The lower bound of every plan the checker accepts on `problem` (within
// `settings.depots`), the one `solve` and `evaluate` both report. `control`
// may end the relaxation early (the separate bounds then stand).
ComputedBound lowerBoundOf(const problem::Problem& problem, const BoundSettings& settings,
                           const RelaxationControl& control = {});

// `paths`: those of `problem`, shared with the search. `limits.nodes` 0: the
// separate bounds only.
LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                             const RelaxationLimits& limits = {});

// With the relaxation `relaxation`, solved now unless it already was (null:
// the separate bounds only).
LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                             Relaxation* relaxation);

// The three separate bounds alone.
LowerBound separateLowerBound(const RoutingProblem& problem, const ShortestPaths& paths);

// `separate`, or the relaxation's bound when it is higher.
LowerBound strongerBound(const LowerBound& separate, const std::optional<RelaxationBound>& joint);

// The bound with `relaxation` (solved now unless it already was) and the
// separate bounds (computed now when `separate` is null), with its CPU
// seconds: `cpuSpentBefore`, this call's and all of the relaxation's.
ComputedBound finishLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                               Relaxation& relaxation, const LowerBound* separate,
                               double cpuSpentBefore);

// The fewest routes any plan needs, by the vehicle capacity (the route
// text's limits bound the search only).
int fewestRoutes(const RoutingProblem& problem);

} // namespace lrp::solve
