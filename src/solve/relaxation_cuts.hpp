#pragma once
// Cutting planes for the relaxation: rounds of solving its linear relaxation
// with CLP and adding the rounded capacity inequalities it violates, before
// the branch and bound. Every plan satisfies them, so the bound stays a bound.
#include "solve/capacity_cuts.hpp"
#include "solve/relaxation_bound.hpp"
#include "solve/relaxation_program.hpp"

namespace lrp::solve {

struct CutRounds {
    int rounds = 0; // linear programs solved after the first
    int cuts = 0;   // rows added
    double first = 0;
    double last = 0; // the linear relaxation's value before and after them
};

// Rows that hold for the depots of every plan and that the linear
// relaxation of the program misses: a depot's supply by its whole routes,
// the fewest depots that hold the total quantity, and their capacities
// capped at it.
void addDepotCuts(const RoutingProblem& problem, const Columns& columns, Program& program);

// The families `limits` asks for.
CapacitySeparation separationOf(const RelaxationLimits& limits);

// The cuts that `solution` (of `program`, loaded in `model`) violates, added
// to both; how many.
int addViolatedCuts(const ClpLibrary& clp, Clp_Simplex* model, const RoutingProblem& problem,
                    const Columns& columns, const CapacitySeparation& separation,
                    const double* solution, Program& program);

// Adds the cuts to `program` and to `model` (its linear relaxation, solved),
// found within `limits.cutRounds` rounds or until a round raises its value
// by next to nothing; `model` is left solved.
CutRounds addCapacityCuts(const ClpLibrary& clp, Clp_Simplex* model, const RoutingProblem& problem,
                          const Columns& columns, const RelaxationLimits& limits, Program& program);

} // namespace lrp::solve
