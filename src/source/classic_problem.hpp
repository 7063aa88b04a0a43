#pragma once
// The routing problem a classic benchmark file poses: a complete graph whose
// nodes are the depots (1..m, in file order) and then the customers
// (m+1..m+n), with direct legs.
//
// Units: one whole unit of lrpcity's costs is one cost unit of the file.
// Flag 0: a leg costs ceil(100 x its Euclidean length) units, a whole
// number, as in the literature's integer tables: the published optima come
// out only so (a plan of coord20-5-1 costing 54793 rounded up, its proven
// optimum, costs 54769 truncated). Flag 1: a leg costs its length rounded
// to the nearest cent; a plan's cost is the sum of those cents, within half
// a cent per leg of the sum of the real lengths. Opening and route costs are the file's.
#include "problem/problem.hpp"
#include "source/classic_file.hpp"

namespace lrp::source {

// Depot d is node d; customer c (from 1) is node depots + c.
Point positionOf(const ClassicInstance& instance, int node);

// The cost of the leg between two points, in cents.
problem::Cents legCents(LegCosts costs, Point a, Point b);

// Every ordered pair of nodes an arc, its leg as the length and no travel
// time; every customer a task node with its demand (no service time); the
// depots at their nodes; a vehicle without range. directLegs is set.
problem::Problem classicProblem(const ClassicInstance& instance);

} // namespace lrp::source
