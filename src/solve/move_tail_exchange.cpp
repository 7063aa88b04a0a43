// Tail exchange: two routes swap their ends. At a pair (u, v) on different
// routes: u's route keeps its tasks up to u and continues with v and what
// follows it; v's route keeps what came before v and takes u's former tail.
#include "solve/move_operator.hpp"

#include <memory>
#include <vector>

namespace lrp::solve {
namespace {

// Move::at = {route a, last position kept in a, route b, last position kept
// in b} (-1: none kept).
class TailExchange final : public MoveOperator {
public:
    std::string_view name() const override { return "tail_exchange"; }
    AnchorKind anchor() const override { return AnchorKind::TaskPair; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        const int routeA = set.routeOf[static_cast<std::size_t>(at.first)];
        const int routeB = set.routeOf[static_cast<std::size_t>(at.second)];
        if (routeA == routeB) return false;
        const int cutA = set.positionOf[static_cast<std::size_t>(at.first)];
        const int cutB = set.positionOf[static_cast<std::size_t>(at.second)] - 1;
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
        const std::vector<int> tailA(a.begin() + (cutA + 1), a.end());
        const std::vector<int> tailB(b.begin() + (cutB + 1), b.end());
        a.resize(static_cast<std::size_t>(cutA + 1));
        b.resize(static_cast<std::size_t>(cutB + 1));
        a.insert(a.end(), tailB.begin(), tailB.end());
        b.insert(b.end(), tailA.begin(), tailA.end());
        set.refresh(routeA);
        set.refresh(routeB);
    }

private:
    static Cents priceOf(const RouteSet& set, int routeA, int cutA, int routeB, int cutB,
                         Cents below) {
        const Route& a = set.routes[static_cast<std::size_t>(routeA)];
        const Route& b = set.routes[static_cast<std::size_t>(routeB)];
        const RouteChange changes[2]{joined(set, routeA, a.depot, a, cutA, b, cutB + 1),
                                     joined(set, routeB, b.depot, b, cutB, a, cutA + 1)};
        return priceTwoRoutes(set, changes, below);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeTailExchange() {
    return std::make_unique<TailExchange>();
}

} // namespace lrp::solve
