#pragma once
// The location-routing problem that an instance poses, as plain data: the
// street graph as arc lists, the tasks, the candidate depots and the vehicle.
// Built once from a generated store; solvers and the checker read it only.
#include "model/store.hpp"
#include "problem/cents.hpp"

#include <optional>
#include <vector>

namespace lrp::problem {

// One directed street side. Length and travel time are the values the
// instance file prints (2 decimals), in cents, so anyone reading the file gets
// the same figures as this model, exactly.
struct Arc {
    int from = 0;
    int to = 0;
    Cents length = 0;
    Cents time = 0;
    bool required = false; // the side must be driven at least once
};

// A node with a quantity: served by exactly one route.
struct TaskNode {
    int node = 0;
    int quantity = 0;
    Cents serviceTime = 0;
};

// A candidate depot: open as soon as one route uses it. Costs in cents, so a
// benchmark file's real opening costs fit as well as a city's whole ones.
struct Depot {
    int number = 0; // 1-based, as in the instance file
    int node = 0;
    int capacity = 0;
    Cents opening = 0; // its opening cost
};

struct Vehicle {
    int capacity = 0;
    // Largest length one route may drive, whole units; none: no limit.
    std::optional<int> range;
    Cents routeCost = 0; // paid once per route
};

struct Problem {
    int nodeCount = 0;                     // nodes are 1..nodeCount
    std::vector<Arc> arcs;                 // arc number a is arcs[a - 1]; ascending (from, to)
    std::vector<std::vector<int>> outArcs; // [node]: indices into arcs, ascending `to`
    std::vector<TaskNode> taskNodes;       // ascending node
    std::vector<int> requiredArcs;         // indices into arcs, ascending
    std::vector<Depot> depots;             // depot number d is depots[d - 1]
    Vehicle vehicle;
    // Every leg is the arc between its two stops (a complete graph): a route
    // lists its depot, the task nodes it serves, each once, and its depot
    // again, and never passes through another node. Street problems complete
    // a leg along a shortest path instead.
    bool directLegs = false;

    // Per node (index 0 unused): quantity 0 for a node without task.
    std::vector<int> quantity;
    std::vector<Cents> serviceTime;

    bool isNode(long node) const { return node >= 1 && node <= nodeCount; }
    // Index into arcs of the arc from -> to, if the street runs that way.
    std::optional<int> arcBetween(int from, int to) const;
    // The lowest-numbered depot standing on `node`, or nullptr.
    const Depot* depotAt(int node) const;
    const Depot* depotNumbered(int number) const;
    long totalQuantity() const;
};

// Reads the current instance of `store` (within its counts).
Problem buildProblem(const Store& store);

} // namespace lrp::problem
