// Relocate: one to three consecutive tasks moved elsewhere, within their
// route or into another one. At a pair (u, v): the segment ending at u goes
// just before v, or the segment starting at v goes just after u.
#include "solve/move_operator.hpp"

#include <memory>
#include <vector>

namespace lrp::solve {
namespace {

constexpr int kLongestSegment = 3;

// Move::at = {from route, first position, length, to route, after position}.
class Relocate final : public MoveOperator {
public:
    std::string_view name() const override { return "relocate"; }
    AnchorKind anchor() const override { return AnchorKind::TaskPair; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        const int u = at.first, v = at.second;
        const int ru = set.routeOf[static_cast<std::size_t>(u)];
        const int pu = set.positionOf[static_cast<std::size_t>(u)];
        const int rv = set.routeOf[static_cast<std::size_t>(v)];
        const int pv = set.positionOf[static_cast<std::size_t>(v)];
        for (int length = 1; length <= kLongestSegment && pu - length + 1 >= 0; ++length)
            if (tryOne(set, {0, {ru, pu - length + 1, length, rv, pv - 1}}, below, move, stats))
                return true;
        const int size = set.routes[static_cast<std::size_t>(rv)].size();
        for (int length = 1; length <= kLongestSegment && pv + length <= size; ++length)
            if (tryOne(set, {0, {rv, pv, length, ru, pu}}, below, move, stats)) return true;
        return false;
    }

    void apply(RouteSet& set, const Move& move) const override {
        const auto [from, position, length, to, placeAfter] = move.at;
        int after = placeAfter;
        auto& source = set.routes[static_cast<std::size_t>(from)].tasks;
        const auto first = source.begin() + position;
        const std::vector<int> segment(first, first + length);
        source.erase(first, first + length);
        if (from == to && after > position) after -= length;
        auto& target = set.routes[static_cast<std::size_t>(to)].tasks;
        target.insert(target.begin() + (after + 1), segment.begin(), segment.end());
        set.refresh(from);
        if (from != to) set.refresh(to);
    }

private:
    static bool tryOne(const RouteSet& set, Move candidate, Cents below, Move& move,
                       OperatorStats& stats) {
        const auto [from, position, length, to, after] = candidate.at;
        // Within one route the place must lie outside the segment and not
        // just before it (that is where it already stands).
        if (from == to && after >= position - 1 && after <= position + length - 1) return false;
        ++stats.tried;
        candidate.delta = priceOf(set, candidate, below);
        if (candidate.delta < 0) ++stats.improving;
        if (candidate.delta >= below) return false;
        move = candidate;
        return true;
    }

    static Cents priceOf(const RouteSet& set, const Move& candidate, Cents below) {
        const auto [from, position, length, to, after] = candidate.at;
        const Route& source = set.routes[static_cast<std::size_t>(from)];
        const Route& target = set.routes[static_cast<std::size_t>(to)];
        const int last = position + length - 1;
        const int in = set.endNode(source, position - 1);
        const int out = set.startNode(source, last + 1);
        const int segStart = set.startNode(source, position);
        const int segEnd = set.endNode(source, last);
        const int a = set.endNode(target, after);
        const int b = set.startNode(target, after + 1);
        // The segment's own length moves with it: the legs around it alone
        // change the length driven.
        const Cents removedLegs = set.leg(in, out) - set.leg(in, segStart) - set.leg(segEnd, out);
        const Cents addedLegs = set.leg(a, segStart) + set.leg(segEnd, b) - set.leg(a, b);
        // When no route empties and no load excess can fall, only the length
        // changes the cost (capacities may still refuse the move).
        const bool onlyLength = from == to || (source.size() > length && !set.carriesExcess(from));
        if (onlyLength && removedLegs + addedLegs >= below) return kInfeasible;
        const Stretch segment = stretch(set, source, position, last);
        const Cents removedLength = removedLegs - segment.length;
        const Cents addedLength = addedLegs + segment.length;
        const int removedHops = set.legHops(in, out) - set.legHops(in, segStart) - segment.hops -
                                set.legHops(segEnd, out);
        const int addedHops =
            set.legHops(a, segStart) + segment.hops + set.legHops(segEnd, b) - set.legHops(a, b);
        if (from == to) {
            RouteChange change = unchanged(source, from);
            change.length += removedLength + addedLength;
            change.hops += removedHops + addedHops;
            return priceChanges(set, &change, 1);
        }
        RouteChange changes[2]{unchanged(source, from), unchanged(target, to)};
        changes[0].empty = source.size() == length;
        changes[0].length += removedLength;
        changes[0].hops += removedHops;
        changes[0].load -= segment.load;
        changes[1].length += addedLength;
        changes[1].hops += addedHops;
        changes[1].load += segment.load;
        changes[1].empty = false;
        return priceChanges(set, changes, 2);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeRelocate() {
    return std::make_unique<Relocate>();
}

} // namespace lrp::solve
