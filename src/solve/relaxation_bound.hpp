#pragma once
// A lower bound from a relaxation of the whole problem, solved as a mixed
// integer program (COIN-OR CBC): which depots open (0/1) and how many routes
// each sends out (whole), with the driving as a circulation over the street
// arcs that drives every required side, enters every task node and leaves
// each depot once per route, and carries the load from the depots to the task
// nodes at most a vehicle load per pass. Every plan gives a solution of it,
// so its optimum (or the bound proven when the search of it stops early) is
// a lower bound on every plan's cost.
#include "solve/routing_problem.hpp"

#include <optional>

namespace lrp::solve {

struct RelaxationLimits {
    long nodes = 2000;   // branch-and-bound nodes; the bound proven so far counts
    double seconds = 60; // CPU seconds, a safety net (a run ended by it is not repeatable)
};

struct RelaxationBound {
    bool solved = false; // to the end: the parts below add up to `proven`
    Cents proven = 0;    // rounded down, with room for the solver's tolerances
    Cents opening = 0;
    Cents vehicles = 0;
    int routes = 0;
    Cents length = 0;
};

// `minRoutes`: routes any plan needs. Nothing when the relaxation has no
// solution or the solver gives up.
std::optional<RelaxationBound> solveRelaxation(const RoutingProblem& problem, int minRoutes,
                                               const RelaxationLimits& limits);

} // namespace lrp::solve
