// Depot change: a whole route moves to another depot (the first depot, in
// order, where that pays), driving from and back to that depot's node.
#include "solve/move_operator.hpp"

#include <memory>

namespace lrp::solve {
namespace {

// Move::at = {route, depot}.
class DepotChange final : public MoveOperator {
public:
    std::string_view name() const override { return "depot_change"; }
    AnchorKind anchor() const override { return AnchorKind::Route; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        const int r = at.first;
        const Route& route = set.routes[static_cast<std::size_t>(r)];
        // With no tasks there is no first or last leg to move, and the call to joined below needs
        // a head that holds at least one task.
        if (route.empty()) return false;
        const RoutingProblem& problem = set.problem();
        const bool excess = set.carriesExcess(r);
        const bool lastOfItsDepot = set.depotRoutes[static_cast<std::size_t>(route.depot)] == 1;
        const int depots = static_cast<int>(problem.depots.size());
        for (int depot = 0; depot < depots; ++depot) {
            if (depot == route.depot) continue;
            ++stats.tried;
            // The whole route is the head and the tail starts at size(), so the tail is empty:
            // only the leg out to the first task and the leg back from the last are replaced.
            const RouteChange change =
                joined(set, r, depot, route, route.size() - 1, route, route.size());
            Cents least = change.length - route.length;
            if (set.depotRoutes[static_cast<std::size_t>(depot)] == 0)
                least += problem.openingCost(depot);
            // Example: 30 longer, 100 to open the new depot and 150 saved by closing the old one
            // gives -20. Only a fall in load excess could bring the full price below this sum, so
            // a route with excess skips the early cut.
            if (lastOfItsDepot) least -= problem.openingCost(route.depot);
            if (!excess && least >= below) continue;
            const Cents delta = priceChanges(set, &change, 1);
            if (delta < 0) ++stats.improving;
            if (delta >= below) continue;
            move = {delta, {r, depot, 0, 0, 0}};
            return true;
        }
        return false;
    }

    void apply(RouteSet& set, const Move& move) const override {
        // The tasks keep their order; only the depot and the figures that follow from it change.
        applyDepotChange(set, move.at[0], move.at[1]);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeDepotChange() {
    return std::make_unique<DepotChange>();
}

} // namespace lrp::solve
