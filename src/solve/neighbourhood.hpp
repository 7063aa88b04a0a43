#pragma once
// Granular neighbourhoods: for each task, the few tasks it is cheap to drive
// to next and the few it is cheap to come from. Moves only try to join a task
// to those, which keeps a pass of the local search near-linear.
#include "solve/routing_problem.hpp"
#include "solve/shortest_paths.hpp"

#include <vector>

namespace lrp::solve {

struct Neighbourhood {
    std::vector<std::vector<int>> next;     // v with a short leg from u's end to v's start
    std::vector<std::vector<int>> previous; // v with a short leg from v's end to u's start
};

Neighbourhood buildNeighbourhood(const RoutingProblem& problem, const ShortestPaths& paths,
                                 int size);

} // namespace lrp::solve
