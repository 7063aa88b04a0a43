#pragma once
// The solver's own view of an instance: the street arcs, the tasks with their
// directed end points, the candidate depots and the vehicle. Everything the
// search needs and nothing of the store's fixed-size tables.
#include <cstdint>
#include <vector>

namespace lrp::solve {

struct StreetArc {
    int from = 0;
    int to = 0;
    double length = 0;
    double travelTime = 0;
};

// A task node has one end point (from == to); a required street side is served
// by driving it from `from` to `to`, its only direction.
struct Task {
    int from = 0;
    int to = 0;
    int quantity = 0;
    double serviceTime = 0;
    double length = 0; // the side's own length, 0 for a task node
    int hops = 0;      // arcs driven while serving: 1 for a side, 0 for a node
    bool isSide() const { return hops == 1; }
};

struct DepotSite {
    int number = 0; // the instance's depot number, 1-based
    int node = 0;
    int capacity = 0;
    int openingCost = 0;
};

struct Vehicle {
    int capacity = 0;
    double range = 0;
    int cost = 0;
};

struct RoutingProblem {
    int nodeCount = 0; // nodes are numbered 1..nodeCount
    std::vector<StreetArc> arcs;
    std::vector<Task> tasks;
    std::vector<DepotSite> depots; // the candidates the search may open
    Vehicle vehicle;
    int maxRoutes = 50;      // what a solution file can hold
    int maxRouteNodes = 441; // nodes listed for one route, both depot visits included

    long totalQuantity() const {
        long sum = 0;
        for (const Task& task : tasks)
            sum += task.quantity;
        return sum;
    }
};

} // namespace lrp::solve
