/*
 * Works out what a change to one or more routes would cost without touching the set, and carries
 * out the simple edits. A change is written as the figures a route would have afterwards, made by
 * adjusting its present figures or by joining a head and a tail. priceChanges turns such changes
 * into one exact cost difference, and cheap length bounds in front of it spare the full work where
 * it cannot pay. Pricing relies on the figures stored in the set, so each edit ends by refreshing
 * the route it touched, and a price worked out earlier no longer applies after an edit.
 */
#include "solve/moves.hpp"

#include <array>
#include <utility>

namespace lrp::solve {
namespace {

const Route& routeAt(const RouteSet& set, int index) {
    return set.routes[static_cast<std::size_t>(index)];
}

// Stands in as the old state of a route still to be opened, so that it is priced as a change from
// nothing.
const Route kNoRoute{};

} // namespace

// A starting point for callers, who then add their differences to it.
RouteChange unchanged(const Route& route, int index) {
    return {index, route.depot, route.load, route.length, route.hops, route.empty()};
}

// The figures of head + tail, driven from and back to `depot`.
RouteChange joined(const RouteSet& set, int index, int depot, const Route& headRoute, int headLast,
                   const Route& tailRoute, int tailFirst) {
    const int home = set.depotNode(depot);
    RouteChange change{index, depot, 0, 0, 0, false};
    int at = home;
    // headLast is the last position kept, -1 for none. The stored running totals include the leg
    // out of the head's own depot, so another depot means trading that leg: a total of 50 with an
    // old leg of 12 and a new one of 9 becomes 47.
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
    // A tailFirst equal to size() means no tail, and the route then drives home from the end of
    // the head.
    if (tailFirst <= tailLast) {
        const Stretch tail = stretch(set, tailRoute, tailFirst, tailLast);
        const int start = set.startNode(tailRoute, tailFirst);
        change.length += set.leg(at, start) + tail.length;
        change.hops += set.legHops(at, start) + tail.hops;
        change.load += tail.load;
        at = set.endNode(tailRoute, tailLast);
    }
    // With neither part the route is unused; priceChanges then ignores its length, hops, load and
    // depot.
    change.empty = headLast < 0 && tailFirst > tailLast;
    change.length += set.leg(at, home);
    change.hops += set.legHops(at, home);
    return change;
}

Cents priceTwoRoutes(const RouteSet& set, const RouteChange (&changes)[2], Cents below) {
    const Route& a = routeAt(set, changes[0].route);
    const Route& b = routeAt(set, changes[1].route);
    const bool onlyLength = !changes[0].empty && !changes[1].empty &&
                            !set.carriesExcess(changes[0].route) &&
                            !set.carriesExcess(changes[1].route);
    // Here kInfeasible also means "not below the limit asked for", so it does not prove that the
    // routes break a capacity. An emptied route could save route and depot costs, which is why it
    // rules out this shortcut.
    if (onlyLength && changes[0].length + changes[1].length - a.length - b.length >= below)
        return kInfeasible;
    return priceChanges(set, changes, 2);
}

// Each entry must name a different route, or the old figures would be taken off twice. A change
// touches at most two depots, its old and its new one, so the eight slots are enough for up to
// four changes.
Cents priceChanges(const RouteSet& set, const RouteChange* changes, int count) {
    const RoutingProblem& problem = set.problem();
    std::array<int, 8> depots{};
    std::array<long, 8> loads{};
    std::array<int, 8> routeCounts{};
    int depotCount = 0;
    // Finds the running totals of a depot, copying them from the set at first use. Changes at the
    // same depot thus share one slot and are judged together.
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
        // An emptied route is not driven and needs no check. An empty usable list leaves every
        // depot open to use.
        if (!change.empty &&
            (!set.routeFits(change.load, change.length, change.hops) ||
             (!set.usable.empty() && !set.usable[static_cast<std::size_t>(change.depot)])))
            return kInfeasible;
        delta += (change.empty ? 0 : change.length) - old.length;
        // Excess is charged as a difference, so a drop earns credit: at weight 10, going from 7
        // over to 4 over gives -30.
        if (set.weights.route > 0)
            delta += set.weights.route * ((change.empty ? 0 : set.routeExcess(change.load)) -
                                          set.routeExcess(old.load));
        usedChange += (change.empty ? 0 : 1) - (old.empty() ? 0 : 1);
        // The old route leaves its depot and the new one enters its own; if the depot is the same,
        // the slot keeps only the difference in load.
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
    // Checked after all changes are counted, so a route may open at the limit when another empties
    // in the same move.
    if (set.usedRoutes() + usedChange > problem.maxRoutes) return kInfeasible;
    delta += static_cast<Cents>(usedChange) * problem.routeCost();
    for (int k = 0; k < depotCount; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const int depot = depots[s];
        if (!set.depotFits(depot, loads[s])) return kInfeasible;
        if (set.weights.depot > 0)
            delta += set.weights.depot *
                     (set.depotExcess(depot, loads[s]) -
                      set.depotExcess(depot, set.depotLoad[static_cast<std::size_t>(depot)]));
        const bool wasOpen = set.depotRoutes[static_cast<std::size_t>(depot)] > 0;
        const bool isOpen = routeCounts[s] > 0;
        const Cents opening = problem.openingCost(depot);
        // Only a depot that opens or closes on balance counts: if its one route leaves as another
        // arrives, the count goes 1, 0, 1 and nothing is charged.
        if (wasOpen != isOpen) delta += isOpen ? opening : -opening;
    }
    return delta;
}

// Gives the full price with no early cut, so the caller makes its own comparison.
Cents priceDepotChange(const RouteSet& set, int route, int depot) {
    const Route& r = routeAt(set, route);
    if (r.empty()) return kInfeasible;
    const RouteChange change = joined(set, route, depot, r, r.size() - 1, r, r.size());
    return priceChanges(set, &change, 1);
}

// A negative route means a new one from `depot`; otherwise the route's own depot stays and `depot`
// has no effect on the price.
Cents priceInsertion(const RouteSet& set, int task, int route, int after, int depot, Cents below) {
    const Task& t = set.problem().tasks[static_cast<std::size_t>(task)];
    RouteChange change{route, depot, t.quantity, 0, 0, false};
    int a = set.depotNode(depot), b = a;
    if (route >= 0) {
        const Route& target = routeAt(set, route);
        a = set.endNode(target, after);
        b = set.startNode(target, after + 1);
        // Into a route in use nothing opens and load only grows: the length
        // alone is a lower bound on the price.
        const Cents added = set.leg(a, t.from) + t.length + set.leg(t.to, b) - set.leg(a, b);
        if (added >= below) return kInfeasible;
        change = unchanged(target, route);
        change.load += t.quantity;
        change.empty = false;
        change.length += added;
        change.hops += set.legHops(a, t.from) + t.hops + set.legHops(t.to, b) - set.legHops(a, b);
        return priceChanges(set, &change, 1);
    }
    change.length += set.leg(a, t.from) + t.length + set.leg(t.to, b) - set.leg(a, b);
    change.hops += set.legHops(a, t.from) + t.hops + set.legHops(t.to, b) - set.legHops(a, b);
    return priceChanges(set, &change, 1);
}

void applyInsertion(RouteSet& set, int task, int route, int after, int depot) {
    if (route < 0) {
        // The new route's index replaces the -1 before the task list is looked up, and the task
        // becomes its first.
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
    // The position must be read before it is cleared below. An emptied route keeps its place in
    // the list, so the indices of the others still hold.
    tasks.erase(tasks.begin() + set.positionOf[static_cast<std::size_t>(task)]);
    set.routeOf[static_cast<std::size_t>(task)] = -1;
    set.positionOf[static_cast<std::size_t>(task)] = -1;
    set.refresh(route);
}

void applyDepotChange(RouteSet& set, int route, int depot) {
    set.routes[static_cast<std::size_t>(route)].depot = depot;
    // The legs to and from the depot now start and end elsewhere, so the stored figures must be
    // worked out again even though no task moved.
    set.refresh(route);
}

} // namespace lrp::solve
