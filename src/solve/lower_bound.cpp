#include "solve/lower_bound.hpp"

#include "solve/problem_view.hpp"
#include "solve/search_clock.hpp"
#include "solve/shortest_paths.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace lrp::solve {
namespace {

constexpr Cents kNone = Cents{1} << 60;

// Least opening cost of depots whose capacities add up to `quantity` (0/1
// knapsack over capacities capped at the quantity). At least one depot opens
// when there is anything to do.
Cents cheapestDepots(const RoutingProblem& problem, long quantity) {
    if (problem.tasks.empty()) return 0;
    const auto need = static_cast<std::size_t>(std::max(0L, quantity));
    std::vector<Cents> best(need + 1, kNone); // best[c]: capacity at least c
    best[0] = 0;
    Cents cheapest = kNone;
    for (const problem::Depot& depot : problem.depots) {
        cheapest = std::min(cheapest, depot.opening);
        const auto capacity = static_cast<std::size_t>(std::max(0, depot.capacity));
        for (std::size_t c = need; c > 0; --c) {
            const Cents from = best[c > capacity ? c - capacity : 0];
            best[c] = std::min(best[c], from + depot.opening);
        }
    }
    return need == 0 ? cheapest : std::max(best[need], cheapest);
}

// By capacity alone: the route text's limits (nodes per route, routes per
// plan) bound the search, not the plans the checker accepts.
int routesNeeded(const RoutingProblem& problem, long quantity) {
    if (problem.tasks.empty()) return 0;
    long routes = 1;
    if (problem.vehicle.capacity > 0)
        routes =
            std::max(routes, (quantity + problem.vehicle.capacity - 1) / problem.vehicle.capacity);
    return static_cast<int>(routes);
}

// Every node a route must reach that is no candidate depot and that no side
// to serve enters has to be entered by some other arc, a different one for
// each node; the same holds for leaving. The larger of the two sums is a bound
// on the driving beyond the sides themselves.
Cents reachingLength(const RoutingProblem& problem) {
    const auto nodes = static_cast<std::size_t>(problem.nodeCount) + 1;
    std::vector<char> mustVisit(nodes, 0), isDepot(nodes, 0), sideIn(nodes, 0), sideOut(nodes, 0);
    for (const Task& task : problem.tasks) {
        mustVisit[static_cast<std::size_t>(task.from)] = 1;
        mustVisit[static_cast<std::size_t>(task.to)] = 1;
        if (task.isSide()) {
            sideOut[static_cast<std::size_t>(task.from)] = 1;
            sideIn[static_cast<std::size_t>(task.to)] = 1;
        }
    }
    for (const problem::Depot& depot : problem.depots)
        isDepot[static_cast<std::size_t>(depot.node)] = 1;
    std::vector<Cents> shortestIn(nodes, kNone), shortestOut(nodes, kNone);
    for (const problem::Arc& arc : problem.arcs) {
        auto& in = shortestIn[static_cast<std::size_t>(arc.to)];
        auto& out = shortestOut[static_cast<std::size_t>(arc.from)];
        in = std::min(in, arc.length);
        out = std::min(out, arc.length);
    }
    Cents entering = 0, leaving = 0;
    for (std::size_t v = 1; v < nodes; ++v) {
        if (!mustVisit[v] || isDepot[v]) continue;
        if (!sideIn[v] && shortestIn[v] != kNone) entering += shortestIn[v];
        if (!sideOut[v] && shortestOut[v] != kNone) leaving += shortestOut[v];
    }
    return std::max(entering, leaving);
}

// Every route is a closed walk, so all driving together enters each node as
// often as it leaves it. Take one pass over each required side away: what is
// left (driving between tasks) must make up each node's surplus of sides
// entering over sides leaving. Its least length is a transportation problem
// from surplus nodes to deficit nodes at shortest-path lengths, solved here by
// successive shortest augmenting paths on the dense bipartite graph.
Cents balancingLength(const RoutingProblem& problem, const ShortestPaths& paths) {
    std::vector<int> surplus(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    for (const Task& task : problem.tasks) {
        if (!task.isSide()) continue;
        ++surplus[static_cast<std::size_t>(task.to)];
        --surplus[static_cast<std::size_t>(task.from)];
    }
    std::vector<int> sources, sinks, supply, demand;
    for (int v = 1; v <= problem.nodeCount; ++v) {
        const int s = surplus[static_cast<std::size_t>(v)];
        if (s > 0) {
            sources.push_back(v);
            supply.push_back(s);
        } else if (s < 0) {
            sinks.push_back(v);
            demand.push_back(-s);
        }
    }
    const std::size_t ns = sources.size(), nt = sinks.size();
    std::vector<int> flow(ns * nt, 0);
    auto cost = [&](std::size_t i, std::size_t j) { return paths.length(sources[i], sinks[j]); };
    Cents total = 0;
    for (;;) {
        // Bellman-Ford-like label setting over sources and sinks (dense, small).
        std::vector<Cents> atSource(ns, kNone), atSink(nt, kNone);
        std::vector<long> sinkFrom(nt, -1), sourceFrom(ns, -1);
        for (std::size_t i = 0; i < ns; ++i)
            if (supply[i] > 0) atSource[i] = 0;
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t i = 0; i < ns; ++i) {
                if (atSource[i] == kNone) continue;
                for (std::size_t j = 0; j < nt; ++j) {
                    const Cents d = atSource[i] + cost(i, j);
                    if (d < atSink[j]) {
                        atSink[j] = d;
                        sinkFrom[j] = static_cast<long>(i);
                        changed = true;
                    }
                }
            }
            for (std::size_t j = 0; j < nt; ++j) {
                if (atSink[j] == kNone) continue;
                for (std::size_t i = 0; i < ns; ++i) {
                    if (flow[i * nt + j] == 0) continue;
                    const Cents d = atSink[j] - cost(i, j);
                    if (d < atSource[i]) {
                        atSource[i] = d;
                        sourceFrom[i] = static_cast<long>(j);
                        changed = true;
                    }
                }
            }
        }
        std::size_t best = nt;
        for (std::size_t j = 0; j < nt; ++j)
            if (demand[j] > 0 && atSink[j] != kNone && (best == nt || atSink[j] < atSink[best]))
                best = j;
        if (best == nt) return total;
        // Walk back to the source the path starts from; find how much it carries.
        int amount = demand[best];
        for (std::size_t j = best;;) {
            const auto i = static_cast<std::size_t>(sinkFrom[j]);
            if (sourceFrom[i] < 0) {
                amount = std::min(amount, supply[i]);
                break;
            }
            const auto back = static_cast<std::size_t>(sourceFrom[i]);
            amount = std::min(amount, flow[i * nt + back]);
            j = back;
        }
        for (std::size_t j = best;;) {
            const auto i = static_cast<std::size_t>(sinkFrom[j]);
            flow[i * nt + j] += amount;
            total += amount * cost(i, j);
            if (sourceFrom[i] < 0) {
                supply[i] -= amount;
                break;
            }
            const auto back = static_cast<std::size_t>(sourceFrom[i]);
            flow[i * nt + back] -= amount;
            total -= amount * cost(i, back);
            j = back;
        }
        demand[best] -= amount;
    }
}

} // namespace

int fewestRoutes(const RoutingProblem& problem) {
    return routesNeeded(problem, problem.totalQuantity());
}

LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                             const RelaxationLimits& limits) {
    Relaxation relaxation(problem, fewestRoutes(problem), limits);
    return computeLowerBound(problem, paths, &relaxation);
}

LowerBound separateLowerBound(const RoutingProblem& problem, const ShortestPaths& paths) {
    const long quantity = problem.totalQuantity();
    LowerBound bound;
    bound.opening = problem.depots.empty() ? 0 : cheapestDepots(problem, quantity);
    bound.routes = routesNeeded(problem, quantity);
    bound.vehicles = static_cast<Cents>(bound.routes) * problem.routeCost();
    for (const Task& task : problem.tasks)
        bound.length += task.length;
    bound.length += std::max(reachingLength(problem), balancingLength(problem, paths));
    bound.proven = bound.opening + bound.vehicles + bound.length;
    return bound;
}

LowerBound strongerBound(const LowerBound& separate, const std::optional<RelaxationBound>& joint) {
    if (!joint || joint->proven <= separate.proven) return separate;
    LowerBound bound = separate;
    bound.proven = joint->proven;
    bound.slack = joint->slack;
    if (joint->solved) {
        bound.source = BoundSource::Relaxation;
        bound.opening = joint->opening;
        bound.routes = joint->routes;
        bound.vehicles = joint->vehicles;
        bound.length = joint->length;
    } else {
        bound.source = BoundSource::RelaxationUnfinished;
    }
    return bound;
}

LowerBound computeLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                             Relaxation* relaxation) {
    const LowerBound separate = separateLowerBound(problem, paths);
    return relaxation == nullptr ? separate : strongerBound(separate, relaxation->result());
}

ComputedBound finishLowerBound(const RoutingProblem& problem, const ShortestPaths& paths,
                               Relaxation& relaxation, const LowerBound* separate,
                               double cpuSpentBefore) {
    const double start = threadCpuSeconds();
    ComputedBound computed;
    const LowerBound own = separate != nullptr ? *separate : separateLowerBound(problem, paths);
    computed.bound = strongerBound(own, relaxation.result());
    computed.cpuSeconds =
        cpuSpentBefore + threadCpuSeconds() - start + relaxation.childCpuSeconds();
    if (!relaxation.failure().empty())
        computed.warning = relaxation.failure() + "; the lower bound is the separate bounds'";
    computed.complete = relaxation.failure().empty() && !relaxation.stopped();
    computed.relaxation = relaxation.result();
    return computed;
}

ComputedBound lowerBoundOf(const problem::Problem& problem, const BoundSettings& settings,
                           const RelaxationControl& control) {
    const double start = threadCpuSeconds();
    const RoutingProblem view = routingProblemOf(problem, settings.depots);
    const ShortestPaths paths(view);
    Relaxation relaxation(view, fewestRoutes(view), settings.relaxation, control);
    return finishLowerBound(view, paths, relaxation, nullptr, threadCpuSeconds() - start);
}

} // namespace lrp::solve
