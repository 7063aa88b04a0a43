// New route: a task leaves its route to be served alone by a new route from
// some depot (the first depot, in order, where that pays).
#include "solve/move_operator.hpp"

#include <memory>

namespace lrp::solve {
namespace {

// Move::at = {task, depot}.
class NewRoute final : public MoveOperator {
public:
    std::string_view name() const override { return "new_route"; }
    AnchorKind anchor() const override { return AnchorKind::Task; }

    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        // The source keeps at least one task, so this move adds a route whatever the depot; at the
        // limit priceChanges would refuse it.
        if (set.usedRoutes() >= set.problem().maxRoutes) return false;
        const int u = at.first;
        const int from = set.routeOf[static_cast<std::size_t>(u)];
        const Route& source = set.routes[static_cast<std::size_t>(from)];
        // A task already alone would empty its route, while changes[0] below keeps its empty flag
        // at false. Giving such a route another depot is DepotChange's move.
        if (source.size() == 1) return false;
        const int position = set.positionOf[static_cast<std::size_t>(u)];
        const RoutingProblem& problem = set.problem();
        const Task& task = problem.tasks[static_cast<std::size_t>(u)];
        const Stretch alone = stretch(set, source, position, position);
        // position - 1 can be -1 and position + 1 can be size(); at those ends the legs must start
        // or finish at the route's own depot.
        const int in = set.endNode(source, position - 1);
        const int out = set.startNode(source, position + 1);
        RouteChange changes[2]{unchanged(source, from), {}};
        // Closing the gap does not depend on the new depot, so it is worked out once. With legs of
        // 4 in and 5 out, a task of 2 and a direct leg of 6, the change is 6 - 4 - 2 - 5 = -5.
        changes[0].length +=
            set.leg(in, out) - set.leg(in, task.from) - alone.length - set.leg(task.to, out);
        changes[0].hops += set.legHops(in, out) - set.legHops(in, task.from) - alone.hops -
                           set.legHops(task.to, out);
        changes[0].load -= task.quantity;
        const bool excess = set.carriesExcess(from);
        const int depots = static_cast<int>(problem.depots.size());
        for (int depot = 0; depot < depots; ++depot) {
            ++stats.tried;
            const int home = set.depotNode(depot);
            // Index -1 marks a route that does not exist yet; priceChanges compares it with an
            // empty one.
            changes[1] = {-1,
                          depot,
                          task.quantity,
                          set.leg(home, task.from) + alone.length + set.leg(task.to, home),
                          set.legHops(home, task.from) + alone.hops + set.legHops(task.to, home),
                          false};
            // A route more, and the depot's opening if it is closed: paid for
            // sure unless load excess falls.
            Cents least =
                changes[0].length - source.length + changes[1].length + problem.routeCost();
            if (set.depotRoutes[static_cast<std::size_t>(depot)] == 0)
                least += problem.openingCost(depot);
            if (!excess && least >= below) continue;
            const Cents delta = priceChanges(set, changes, 2);
            if (delta < 0) ++stats.improving;
            if (delta >= below) continue;
            move = {delta, {u, depot, 0, 0, 0}};
            return true;
        }
        return false;
    }

    void apply(RouteSet& set, const Move& move) const override {
        // Removal comes first because it finds the task through routeOf and positionOf, which must
        // still point at the old route. The route index -1 then makes applyInsertion open a new
        // one at the chosen depot.
        applyRemoval(set, move.at[0]);
        applyInsertion(set, move.at[0], -1, -1, move.at[1]);
    }
};

} // namespace

std::unique_ptr<MoveOperator> makeNewRoute() {
    return std::make_unique<NewRoute>();
}

} // namespace lrp::solve
