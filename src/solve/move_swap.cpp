// Swap: two tasks trade places. At a pair (u, v): u trades places with the
// task just before v, so that u's end leads to v's start.
#include "solve/move_operator.hpp"

#include <memory>
#include <utility>

namespace lrp::solve {
namespace {

// Move::at = {route a, position a, route b, position b}.
class Swap final : public MoveOperator {
public:
    std::string_view name() const override { return "swap"; }
    AnchorKind anchor() const override { return AnchorKind::TaskPair; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        const int routeA = set.routeOf[static_cast<std::size_t>(at.first)];
        const int positionA = set.positionOf[static_cast<std::size_t>(at.first)];
        const int routeB = set.routeOf[static_cast<std::size_t>(at.second)];
        const int positionB = set.positionOf[static_cast<std::size_t>(at.second)] - 1;
        // Position -1 means v is first in its route, with no task before it to trade. Equal places
        // mean u already stands just before v, so the trade would be with itself.
        if (positionB < 0 || (routeA == routeB && positionA == positionB)) return false;
        ++stats.tried;
        const Cents delta = priceOf(set, routeA, positionA, routeB, positionB, below);
        if (delta < 0) ++stats.improving;
        if (delta >= below) return false;
        // The places are stored as found here, even where priceOf reorders its own copies; a trade
        // is the same in either order.
        move = {delta, {routeA, positionA, routeB, positionB, 0}};
        return true;
    }

    void apply(RouteSet& set, const Move& move) const override {
        const auto [routeA, positionA, routeB, positionB, unused] = move.at;
        // Only the two task indices trade places, so both routes keep their sizes and the other
        // tasks their positions. The refresh must follow, once per distinct route.
        std::swap(
            set.routes[static_cast<std::size_t>(routeA)].tasks[static_cast<std::size_t>(positionA)],
            set.routes[static_cast<std::size_t>(routeB)]
                .tasks[static_cast<std::size_t>(positionB)]);
        set.refresh(routeA);
        if (routeB != routeA) set.refresh(routeB);
    }

private:
    // The position must be that of a real task, 0 to size() - 1; unlike endNode and startNode,
    // this is not meant for the places just outside the route.
    static const Task& taskAt(const RouteSet& set, const Route& route, int position) {
        return set.problem()
            .tasks[static_cast<std::size_t>(route.tasks[static_cast<std::size_t>(position)])];
    }

    // Length and arcs of putting `in` where `out` stands.
    static void replace(const RouteSet& set, const Route& route, int position, const Task& out,
                        const Task& in, Cents& length, int& hops) {
        // Both neighbours are read from the route as it stands, so the result holds only if
        // neither of them moves too. Example: new legs 3 and 4 around a task of 2, in place of
        // legs 5 and 6 around a task of 1, add 9 - 12 = -3 to the length.
        const int before = set.endNode(route, position - 1);
        const int after = set.startNode(route, position + 1);
        length += set.leg(before, in.from) + in.length + set.leg(in.to, after) -
                  set.leg(before, out.from) - out.length - set.leg(out.to, after);
        hops += set.legHops(before, in.from) + in.hops + set.legHops(in.to, after) -
                set.legHops(before, out.from) - out.hops - set.legHops(out.to, after);
    }

    static Cents priceOf(const RouteSet& set, int routeA, int positionA, int routeB, int positionB,
                         Cents below) {
        // Puts the earlier place first, so that the test for neighbours below needs to look one
        // way only: places 5 and 4 become 4 and 5, and u and v are then read in that order.
        if (routeA == routeB && positionA > positionB) std::swap(positionA, positionB);
        const Route& a = set.routes[static_cast<std::size_t>(routeA)];
        const Route& b = set.routes[static_cast<std::size_t>(routeB)];
        const Task& u = taskAt(set, a, positionA);
        const Task& v = taskAt(set, b, positionB);
        if (routeA == routeB) {
            RouteChange change = unchanged(a, routeA);
            // Neighbours share the leg between them, which replace would count twice and with the
            // wrong ends. Here before, u, v, after becomes before, v, u, after: three legs change,
            // while the tasks' own lengths and hops cancel out.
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
                // At least one task stands between the two, so the replaced legs are distinct and
                // both differences can be summed into the same change.
                replace(set, a, positionA, u, v, change.length, change.hops);
                replace(set, a, positionB, v, u, change.length, change.hops);
            }
            // Load, depot and number of routes stay as they are within one route, so the length
            // difference is the whole price unless a limit refuses the change.
            if (change.length - a.length >= below) return kInfeasible;
            return priceChanges(set, &change, 1);
        }
        RouteChange changes[2]{unchanged(a, routeA), unchanged(b, routeB)};
        replace(set, a, positionA, u, v, changes[0].length, changes[0].hops);
        replace(set, b, positionB, v, u, changes[1].length, changes[1].hops);
        // A trade empties no route and moves none to another depot. With no excess to shed either,
        // the length difference is a lower bound on the price.
        const bool onlyLength = !set.carriesExcess(routeA) && !set.carriesExcess(routeB);
        if (onlyLength && changes[0].length + changes[1].length - a.length - b.length >= below)
            return kInfeasible;
        // Loads shift by the difference and their sum stays: with u at 5 and v at 8, route a gains
        // 3 and route b loses 3.
        changes[0].load += v.quantity - u.quantity;
        changes[1].load += u.quantity - v.quantity;
        return priceChanges(set, changes, 2);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeSwap() {
    return std::make_unique<Swap>();
}

} // namespace lrp::solve
