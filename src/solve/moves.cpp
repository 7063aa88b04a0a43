#include "solve/moves.hpp"

#include <array>
#include <utility>

namespace lrp::solve {
namespace {

const Task& taskAt(const RouteSet& set, const Route& route, int position) {
    return set.problem()
        .tasks[static_cast<std::size_t>(route.tasks[static_cast<std::size_t>(position)])];
}

const Route& routeAt(const RouteSet& set, int index) {
    return set.routes[static_cast<std::size_t>(index)];
}

Cents lengthBefore(const Route& route, int position) {
    return position <= 0 ? 0 : route.lengthTo[static_cast<std::size_t>(position - 1)];
}
int hopsBefore(const Route& route, int position) {
    return position <= 0 ? 0 : route.hopsTo[static_cast<std::size_t>(position - 1)];
}
int loadBefore(const Route& route, int position) {
    return position <= 0 ? 0 : route.loadTo[static_cast<std::size_t>(position - 1)];
}

// Length and arcs from the start of task `first` to the end of task `last`.
struct Stretch {
    Cents length = 0;
    int hops = 0;
    int load = 0;
};
Stretch stretch(const RouteSet& set, const Route& route, int first, int last) {
    if (first > last) return {};
    const int in = set.endNode(route, first - 1);
    const int start = set.startNode(route, first);
    const auto l = static_cast<std::size_t>(last);
    return {route.lengthTo[l] - lengthBefore(route, first) - set.leg(in, start),
            route.hopsTo[l] - hopsBefore(route, first) - set.legHops(in, start),
            route.loadTo[l] - loadBefore(route, first)};
}

RouteChange unchanged(const Route& route, int index) {
    return {index, route.depot, route.load, route.length, route.hops, route.empty()};
}

// The figures of head + tail, driven from and back to `depot`.
RouteChange joined(const RouteSet& set, int index, int depot, const Route& headRoute, int headLast,
                   const Route& tailRoute, int tailFirst) {
    const int home = set.depotNode(depot);
    RouteChange change{index, depot, 0, 0, 0, false};
    int at = home;
    if (headLast >= 0) {
        change.length = headRoute.lengthTo[static_cast<std::size_t>(headLast)];
        change.hops = headRoute.hopsTo[static_cast<std::size_t>(headLast)];
        change.load = headRoute.loadTo[static_cast<std::size_t>(headLast)];
        at = set.endNode(headRoute, headLast);
        if (headRoute.depot != depot) {
            const int first = set.startNode(headRoute, 0);
            const int oldHome = set.depotNode(headRoute.depot);
            change.length += set.leg(home, first) - set.leg(oldHome, first);
            change.hops += set.legHops(home, first) - set.legHops(oldHome, first);
        }
    }
    const int tailLast = tailRoute.size() - 1;
    if (tailFirst <= tailLast) {
        const Stretch tail = stretch(set, tailRoute, tailFirst, tailLast);
        const int start = set.startNode(tailRoute, tailFirst);
        change.length += set.leg(at, start) + tail.length;
        change.hops += set.legHops(at, start) + tail.hops;
        change.load += tail.load;
        at = set.endNode(tailRoute, tailLast);
    }
    change.empty = headLast < 0 && tailFirst > tailLast;
    change.length += set.leg(at, home);
    change.hops += set.legHops(at, home);
    return change;
}

const Route kNoRoute{};

} // namespace

Cents priceChanges(const RouteSet& set, const RouteChange* changes, int count) {
    const RoutingProblem& problem = set.problem();
    std::array<int, 4> depots{};
    std::array<long, 4> loads{};
    std::array<int, 4> routeCounts{};
    int depotCount = 0;
    auto slot = [&](int depot) {
        for (int k = 0; k < depotCount; ++k)
            if (depots[static_cast<std::size_t>(k)] == depot) return static_cast<std::size_t>(k);
        depots[static_cast<std::size_t>(depotCount)] = depot;
        loads[static_cast<std::size_t>(depotCount)] =
            set.depotLoad[static_cast<std::size_t>(depot)];
        routeCounts[static_cast<std::size_t>(depotCount)] =
            set.depotRoutes[static_cast<std::size_t>(depot)];
        return static_cast<std::size_t>(depotCount++);
    };
    Cents delta = 0;
    int usedChange = 0;
    for (int c = 0; c < count; ++c) {
        const RouteChange& change = changes[c];
        const Route& old = change.route < 0 ? kNoRoute : routeAt(set, change.route);
        if (!change.empty && !set.routeFits(change.load, change.length, change.hops))
            return kInfeasible;
        delta += (change.empty ? 0 : change.length) - old.length;
        usedChange += (change.empty ? 0 : 1) - (old.empty() ? 0 : 1);
        if (!old.empty()) {
            const std::size_t k = slot(old.depot);
            loads[k] -= old.load;
            --routeCounts[k];
        }
        if (!change.empty) {
            const std::size_t k = slot(change.depot);
            loads[k] += change.load;
            ++routeCounts[k];
        }
    }
    if (set.usedRoutes() + usedChange > problem.maxRoutes) return kInfeasible;
    delta += static_cast<Cents>(usedChange) * problem.routeCost();
    for (int k = 0; k < depotCount; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const int depot = depots[s];
        if (!set.depotFits(depot, loads[s])) return kInfeasible;
        const bool wasOpen = set.depotRoutes[static_cast<std::size_t>(depot)] > 0;
        const bool isOpen = routeCounts[s] > 0;
        const Cents opening = problem.openingCost(depot);
        if (wasOpen != isOpen) delta += isOpen ? opening : -opening;
    }
    return delta;
}

Cents priceRelocate(const RouteSet& set, int from, int position, int length, int to, int after) {
    const Route& source = routeAt(set, from);
    const Route& target = routeAt(set, to);
    const int last = position + length - 1;
    const Stretch segment = stretch(set, source, position, last);
    const int in = set.endNode(source, position - 1);
    const int out = set.startNode(source, last + 1);
    const int segStart = set.startNode(source, position);
    const int segEnd = set.endNode(source, last);
    const Cents removedLength =
        set.leg(in, out) - set.leg(in, segStart) - segment.length - set.leg(segEnd, out);
    const int removedHops =
        set.legHops(in, out) - set.legHops(in, segStart) - segment.hops - set.legHops(segEnd, out);
    const int a = set.endNode(target, after);
    const int b = set.startNode(target, after + 1);
    const Cents addedLength =
        set.leg(a, segStart) + segment.length + set.leg(segEnd, b) - set.leg(a, b);
    const int addedHops =
        set.legHops(a, segStart) + segment.hops + set.legHops(segEnd, b) - set.legHops(a, b);
    if (from == to) {
        RouteChange change = unchanged(source, from);
        change.length += removedLength + addedLength;
        change.hops += removedHops + addedHops;
        return priceChanges(set, &change, 1);
    }
    std::array<RouteChange, 2> changes{unchanged(source, from), unchanged(target, to)};
    changes[0].empty = source.size() == length;
    changes[0].length += removedLength;
    changes[0].hops += removedHops;
    changes[0].load -= segment.load;
    changes[1].length += addedLength;
    changes[1].hops += addedHops;
    changes[1].load += segment.load;
    changes[1].empty = false;
    return priceChanges(set, changes.data(), 2);
}

void applyRelocate(RouteSet& set, int from, int position, int length, int to, int after) {
    auto& source = set.routes[static_cast<std::size_t>(from)].tasks;
    const auto first = source.begin() + position;
    std::vector<int> segment(first, first + length);
    source.erase(first, first + length);
    if (from == to && after > position) after -= length;
    auto& target = set.routes[static_cast<std::size_t>(to)].tasks;
    target.insert(target.begin() + (after + 1), segment.begin(), segment.end());
    set.refresh(from);
    if (from != to) set.refresh(to);
}

Cents priceSwap(const RouteSet& set, int routeA, int positionA, int routeB, int positionB) {
    if (routeA == routeB && positionA > positionB) {
        std::swap(positionA, positionB);
    }
    const Route& a = routeAt(set, routeA);
    const Route& b = routeAt(set, routeB);
    const Task& u = taskAt(set, a, positionA);
    const Task& v = taskAt(set, b, positionB);
    auto replaceCost = [&](const Route& route, int position, const Task& out, const Task& in,
                           Cents& length, int& hops) {
        const int before = set.endNode(route, position - 1);
        const int after = set.startNode(route, position + 1);
        length += set.leg(before, in.from) + in.length + set.leg(in.to, after) -
                  set.leg(before, out.from) - out.length - set.leg(out.to, after);
        hops += set.legHops(before, in.from) + in.hops + set.legHops(in.to, after) -
                set.legHops(before, out.from) - out.hops - set.legHops(out.to, after);
    };
    if (routeA == routeB) {
        RouteChange change = unchanged(a, routeA);
        if (positionB == positionA + 1) {
            const int before = set.endNode(a, positionA - 1);
            const int after = set.startNode(a, positionB + 1);
            change.length += set.leg(before, v.from) + set.leg(v.to, u.from) +
                             set.leg(u.to, after) - set.leg(before, u.from) -
                             set.leg(u.to, v.from) - set.leg(v.to, after);
            change.hops += set.legHops(before, v.from) + set.legHops(v.to, u.from) +
                           set.legHops(u.to, after) - set.legHops(before, u.from) -
                           set.legHops(u.to, v.from) - set.legHops(v.to, after);
        } else {
            replaceCost(a, positionA, u, v, change.length, change.hops);
            replaceCost(a, positionB, v, u, change.length, change.hops);
        }
        return priceChanges(set, &change, 1);
    }
    std::array<RouteChange, 2> changes{unchanged(a, routeA), unchanged(b, routeB)};
    replaceCost(a, positionA, u, v, changes[0].length, changes[0].hops);
    replaceCost(b, positionB, v, u, changes[1].length, changes[1].hops);
    changes[0].load += v.quantity - u.quantity;
    changes[1].load += u.quantity - v.quantity;
    return priceChanges(set, changes.data(), 2);
}

void applySwap(RouteSet& set, int routeA, int positionA, int routeB, int positionB) {
    std::swap(
        set.routes[static_cast<std::size_t>(routeA)].tasks[static_cast<std::size_t>(positionA)],
        set.routes[static_cast<std::size_t>(routeB)].tasks[static_cast<std::size_t>(positionB)]);
    set.refresh(routeA);
    if (routeB != routeA) set.refresh(routeB);
}

Cents priceTailExchange(const RouteSet& set, int routeA, int cutA, int routeB, int cutB) {
    const Route& a = routeAt(set, routeA);
    const Route& b = routeAt(set, routeB);
    const std::array<RouteChange, 2> changes{joined(set, routeA, a.depot, a, cutA, b, cutB + 1),
                                             joined(set, routeB, b.depot, b, cutB, a, cutA + 1)};
    return priceChanges(set, changes.data(), 2);
}

void applyTailExchange(RouteSet& set, int routeA, int cutA, int routeB, int cutB) {
    auto& a = set.routes[static_cast<std::size_t>(routeA)].tasks;
    auto& b = set.routes[static_cast<std::size_t>(routeB)].tasks;
    std::vector<int> tailA(a.begin() + (cutA + 1), a.end());
    std::vector<int> tailB(b.begin() + (cutB + 1), b.end());
    a.resize(static_cast<std::size_t>(cutA + 1));
    b.resize(static_cast<std::size_t>(cutB + 1));
    a.insert(a.end(), tailB.begin(), tailB.end());
    b.insert(b.end(), tailA.begin(), tailA.end());
    set.refresh(routeA);
    set.refresh(routeB);
}

Cents priceDepotChange(const RouteSet& set, int route, int depot) {
    const Route& r = routeAt(set, route);
    if (r.empty()) return kInfeasible;
    const RouteChange change = joined(set, route, depot, r, r.size() - 1, r, r.size());
    return priceChanges(set, &change, 1);
}

Cents priceInsertion(const RouteSet& set, int task, int route, int after, int depot) {
    const Task& t = set.problem().tasks[static_cast<std::size_t>(task)];
    RouteChange change{route, depot, t.quantity, 0, 0, false};
    int a = set.depotNode(depot), b = a;
    if (route >= 0) {
        const Route& target = routeAt(set, route);
        change = unchanged(target, route);
        change.load += t.quantity;
        change.empty = false;
        a = set.endNode(target, after);
        b = set.startNode(target, after + 1);
    }
    change.length += set.leg(a, t.from) + t.length + set.leg(t.to, b) - set.leg(a, b);
    change.hops += set.legHops(a, t.from) + t.hops + set.legHops(t.to, b) - set.legHops(a, b);
    return priceChanges(set, &change, 1);
}

void applyInsertion(RouteSet& set, int task, int route, int after, int depot) {
    if (route < 0) {
        route = set.newRoute(depot);
        after = -1;
    }
    auto& tasks = set.routes[static_cast<std::size_t>(route)].tasks;
    tasks.insert(tasks.begin() + (after + 1), task);
    set.refresh(route);
}

void applyRemoval(RouteSet& set, int task) {
    const int route = set.routeOf[static_cast<std::size_t>(task)];
    auto& tasks = set.routes[static_cast<std::size_t>(route)].tasks;
    tasks.erase(tasks.begin() + set.positionOf[static_cast<std::size_t>(task)]);
    set.routeOf[static_cast<std::size_t>(task)] = -1;
    set.positionOf[static_cast<std::size_t>(task)] = -1;
    set.refresh(route);
}

void applyDepotChange(RouteSet& set, int route, int depot) {
    set.routes[static_cast<std::size_t>(route)].depot = depot;
    set.refresh(route);
}

} // namespace lrp::solve
