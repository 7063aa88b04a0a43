#pragma once
// Rounded capacity inequalities for the relaxation: for a set S of street
// nodes, every route that serves a task node of S either starts at a depot in
// S or drives into S, and the task nodes of S need at least
// ceil(quantity(S) / vehicle capacity) routes, so
//
//     arcs driven into S + routes of the depots in S >= ceil(quantity(S) / capacity).
//
// Every plan satisfies it; the relaxation, whose driving may be fractional,
// often does not: a far group of task nodes is reached by a fraction of a
// route where a plan needs a whole one.
#include "solve/routing_problem.hpp"

#include <vector>

namespace lrp::solve {

struct CapacityCut {
    std::vector<int> nodes; // S, ascending
    long routes = 0;        // the right-hand side
    double violation = 0;   // by the solution it was found on
};

// Which sets the search may use.
struct CapacitySeparation {
    bool plainSets = true; // sets without depot nodes
    bool depotSets = true; // sets that hold depot nodes (their routes counted)
    int largestSet = 40;   // nodes a grown set holds at most
    int mostCuts = 150;    // cuts returned at most, the most violated first
};

// Sets whose inequality the solution (`drive[a]`: times arc `a` is driven,
// `routes[h]`: routes depot `h` sends out) violates by more than a
// millionth of a route, found by growing a set from each task node and by
// the connected pieces of the driven arcs. Heuristic: a cut it misses is not
// proof that there is none.
std::vector<CapacityCut> separateCapacityCuts(const RoutingProblem& problem,
                                              const std::vector<double>& drive,
                                              const std::vector<double>& routes,
                                              const CapacitySeparation& settings = {});

// The inequality's left-hand side for `nodes` at that solution.
double capacityCutSide(const RoutingProblem& problem, const std::vector<int>& nodes,
                       const std::vector<double>& drive, const std::vector<double>& routes);

} // namespace lrp::solve
