// Reverse: a stretch of one route driven the other way (2-opt within a
// route). At a pair (u, v) on one route, the stretch between them turns so
// that u and v become neighbours. Offered only where legs cost the same both
// ways and every task is a node, so the stretch keeps its own length and
// only the two legs at its ends change.
#include "solve/move_operator.hpp"

#include <algorithm>
#include <memory>

namespace lrp::solve {
namespace {

// Move::at = {route, first position, last position}.
class Reverse final : public MoveOperator {
public:
    std::string_view name() const override { return "reverse"; }
    AnchorKind anchor() const override { return AnchorKind::TaskPair; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        if (!set.problem().reversibleLegs) return false;
        const int route = set.routeOf[static_cast<std::size_t>(at.first)];
        if (route != set.routeOf[static_cast<std::size_t>(at.second)]) return false;
        const int pu = set.positionOf[static_cast<std::size_t>(at.first)];
        const int pv = set.positionOf[static_cast<std::size_t>(at.second)];
        // u before v: what follows u up to v turns, so u leads to v; v before
        // u: v up to what precedes u turns, so v ends next to u.
        const int first = pu < pv ? pu + 1 : pv;
        const int last = pu < pv ? pv : pu - 1;
        if (last <= first) return false;
        ++stats.tried;
        const Route& r = set.routes[static_cast<std::size_t>(route)];
        const int before = set.endNode(r, first - 1);
        const int head = set.startNode(r, first);
        const int tail = set.endNode(r, last);
        const int after = set.startNode(r, last + 1);
        const Cents length = set.leg(before, tail) + set.leg(head, after) - set.leg(before, head) -
                             set.leg(tail, after);
        if (length >= below) return false;
        RouteChange change = unchanged(r, route);
        change.length += length;
        change.hops += set.legHops(before, tail) + set.legHops(head, after) -
                       set.legHops(before, head) - set.legHops(tail, after);
        const Cents delta = priceChanges(set, &change, 1);
        if (delta < 0) ++stats.improving;
        if (delta >= below) return false;
        move = {delta, {route, first, last, 0, 0}};
        return true;
    }

    void apply(RouteSet& set, const Move& move) const override {
        const auto [route, first, last, unused1, unused2] = move.at;
        auto& tasks = set.routes[static_cast<std::size_t>(route)].tasks;
        std::reverse(tasks.begin() + first, tasks.begin() + last + 1);
        set.refresh(route);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeReverse() {
    return std::make_unique<Reverse>();
}

} // namespace lrp::solve
