#pragma once
// A lower bound on the cost of any feasible plan: three separate bounds on
// the three parts of the cost, and, when it is stronger, the bound of a
// relaxation that decides depots, vehicles and driving together.
#include "solve/relaxation_bound.hpp"
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

namespace lrp::solve {

enum class BoundSource {
    Separate,             // the three parts bound their shares of the cost each
    Relaxation,           // the relaxation solved to the end; the parts are its solution's
    RelaxationUnfinished, // the relaxation's search stopped at its limits: `proven` only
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
    Cents total() const { return proven; }
};

// `paths`: those of `problem`, shared with the search. `limits.nodes` 0: the
// separate bounds only.
LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                             const RelaxationLimits& limits = {});

// With the relaxation `relaxation`, solved now unless it already was (null:
// the separate bounds only).
LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                             Relaxation* relaxation);

// The fewest routes any plan needs: by the vehicle capacity and by the arcs
// one route can drive.
int fewestRoutes(const RoutingProblem& problem);

} // namespace lrp::solve
