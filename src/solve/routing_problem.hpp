#pragma once
// The solver's own view of an instance: the street arcs, the tasks with their
// directed end points, the candidate depots and the vehicle. Everything the
// search needs and nothing of the store's fixed-size tables. Arcs, depots and
// the vehicle are the problem's own records; lengths are whole cents.
#include "problem/problem.hpp"

#include <cstdint>
#include <vector>

namespace lrp::solve {

using problem::Cents;

// A task node has one end point (from == to); a required street side is served
// by driving it from `from` to `to`, its only direction.
struct Task {
    int from = 0;
    int to = 0;
    int quantity = 0;
    Cents serviceTime = 0;
    Cents length = 0; // the side's own length, 0 for a task node
    int hops = 0;     // arcs driven while serving: 1 for a side, 0 for a node
    bool isSide() const { return hops == 1; }
};

struct RoutingProblem {
    int nodeCount = 0; // nodes are numbered 1..nodeCount
    std::vector<problem::Arc> arcs;
    std::vector<Task> tasks;
    std::vector<problem::Depot> depots; // the candidates the search may open
    problem::Vehicle vehicle;
    bool directLegs = false; // the problem's: legs are arcs, never searched paths
    // Direct legs, each the same both ways, and every task a node: a stretch
    // of a route driven backwards keeps its length, so moves may reverse one.
    bool reversibleLegs = false;
    int maxRoutes = 50;      // what a solution file can hold
    int maxRouteNodes = 441; // nodes listed for one route, both depot visits included

    long totalQuantity() const {
        long sum = 0;
        for (const Task& task : tasks)
            sum += task.quantity;
        return sum;
    }
    // No range: longer than any route can drive (legs are 32-bit cents).
    Cents range() const {
        return vehicle.range ? problem::wholeCents(*vehicle.range) : Cents{1} << 56;
    }
    Cents routeCost() const { return vehicle.routeCost; }
    Cents openingCost(int depot) const { return depots[static_cast<std::size_t>(depot)].opening; }
};

} // namespace lrp::solve
