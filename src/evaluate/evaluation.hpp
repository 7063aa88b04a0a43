#pragma once
// Checks a solution against the problem and works out its figures: per route
// depot, legs, length, time and load; totals; the cost; the findings.
#include "evaluate/findings.hpp"
#include "problem/cost.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "problem/solution.hpp"

#include <vector>

namespace lrp::evaluate {

struct RouteFigures {
    int number = 0;        // 1-based
    int depot = 0;         // depot number, 0 when the route has none
    int nodeCount = 0;     // nodes listed
    int legsCompleted = 0; // legs driven along a shortest path
    problem::Cents length = 0;
    problem::Cents travelTime = 0;
    problem::Cents serviceTime = 0;
    long load = 0;
    std::vector<int> servedNodes; // ascending
    std::vector<int> drivenArcs;  // arc indices in driving order, completed legs included
};

struct DepotFigures {
    int number = 0;
    long load = 0;
    int capacity = 0;
    int routes = 0;
};

// A task node that several routes visit, and the one chosen to serve it.
struct SharedTaskNode {
    int node = 0;
    std::vector<int> visitingRoutes; // route numbers, ascending
    int servingRoute = 0;
};

struct Evaluation {
    std::vector<RouteFigures> routes;
    std::vector<DepotFigures> openDepots; // ascending depot number
    std::vector<SharedTaskNode> sharedTaskNodes;
    problem::Cents length = 0;
    problem::Cents travelTime = 0;
    problem::Cents serviceTime = 0;
    long load = 0;
    problem::CostBreakdown cost;
    std::vector<Finding> findings;
    // The route text headers named depots or served nodes that did not fit,
    // and the checker's own choice did better.
    bool headerHintsSetAside = false;

    bool feasible() const;
};

// `earlier`: findings from reading the file, placed first. The shortest paths
// are those of `problem`.
Evaluation evaluateSolution(const problem::Problem& problem, problem::ShortestPaths& paths,
                            const problem::Solution& solution, std::vector<Finding> earlier = {});

} // namespace lrp::evaluate
