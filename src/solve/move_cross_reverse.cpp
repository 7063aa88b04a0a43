// Cross reverse: two routes trade pieces with one piece turned around (the
// 2-opt move between routes). At a pair (u, v) on different routes: u's
// route keeps its tasks up to u, then goes to v and back along v's route to
// its start; v's route drives u's former tail backwards, then what followed
// v. Offered only where legs cost the same both ways and every task is a
// node, so a piece driven backwards keeps its length.
#include "solve/move_operator.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace lrp::solve {
namespace {

// Move::at = {route a, last position kept in a, route b, last position of
// b's head}.
class CrossReverse final : public MoveOperator {
public:
    std::string_view name() const override { return "cross_reverse"; }
    AnchorKind anchor() const override { return AnchorKind::TaskPair; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        if (!set.problem().reversibleLegs) return false;
        const int routeA = set.routeOf[static_cast<std::size_t>(at.first)];
        const int routeB = set.routeOf[static_cast<std::size_t>(at.second)];
        if (routeA == routeB) return false;
        const int cutA = set.positionOf[static_cast<std::size_t>(at.first)];
        const int cutB = set.positionOf[static_cast<std::size_t>(at.second)];
        ++stats.tried;
        const Cents delta = priceOf(set, routeA, cutA, routeB, cutB, below);
        if (delta < 0) ++stats.improving;
        if (delta >= below) return false;
        move = {delta, {routeA, cutA, routeB, cutB, 0}};
        return true;
    }

    void apply(RouteSet& set, const Move& move) const override {
        const auto [routeA, cutA, routeB, cutB, unused] = move.at;
        auto& a = set.routes[static_cast<std::size_t>(routeA)].tasks;
        auto& b = set.routes[static_cast<std::size_t>(routeB)].tasks;
        std::vector<int> newA(a.begin(), a.begin() + cutA + 1);
        newA.insert(newA.end(), b.rend() - (cutB + 1), b.rend());
        std::vector<int> newB(a.rbegin(), a.rend() - (cutA + 1));
        newB.insert(newB.end(), b.begin() + cutB + 1, b.end());
        a = std::move(newA);
        b = std::move(newB);
        set.refresh(routeA);
        set.refresh(routeB);
    }

private:
    // Drives `stretch` of `route` (either way: it keeps its length) from
    // node `at`, entering it at node `entry` and leaving it at node `exit`.
    static void drive(const RouteSet& set, RouteChange& change, int& at, const Stretch& piece,
                      int entry, int exit) {
        change.length += set.leg(at, entry) + piece.length;
        change.hops += set.legHops(at, entry) + piece.hops;
        change.load += piece.load;
        at = exit;
    }

    static Cents priceOf(const RouteSet& set, int routeA, int cutA, int routeB, int cutB,
                         Cents below) {
        const Route& a = set.routes[static_cast<std::size_t>(routeA)];
        const Route& b = set.routes[static_cast<std::size_t>(routeB)];
        const int lastA = a.size() - 1, lastB = b.size() - 1;
        RouteChange changes[2]{{routeA, a.depot, 0, 0, 0, false},
                               {routeB, b.depot, 0, 0, 0, false}};
        // a's head, then b's head backwards, then home.
        int at = set.depotNode(a.depot);
        drive(set, changes[0], at, stretch(set, a, 0, cutA), set.startNode(a, 0),
              set.endNode(a, cutA));
        drive(set, changes[0], at, stretch(set, b, 0, cutB), set.endNode(b, cutB),
              set.startNode(b, 0));
        changes[0].length += set.leg(at, set.depotNode(a.depot));
        changes[0].hops += set.legHops(at, set.depotNode(a.depot));
        // a's tail backwards, then b's tail, then home.
        at = set.depotNode(b.depot);
        if (cutA < lastA)
            drive(set, changes[1], at, stretch(set, a, cutA + 1, lastA), set.endNode(a, lastA),
                  set.startNode(a, cutA + 1));
        if (cutB < lastB)
            drive(set, changes[1], at, stretch(set, b, cutB + 1, lastB), set.startNode(b, cutB + 1),
                  set.endNode(b, lastB));
        changes[1].empty = cutA == lastA && cutB == lastB;
        changes[1].length += set.leg(at, set.depotNode(b.depot));
        changes[1].hops += set.legHops(at, set.depotNode(b.depot));
        return priceTwoRoutes(set, changes, below);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeCrossReverse() {
    return std::make_unique<CrossReverse>();
}

} // namespace lrp::solve
