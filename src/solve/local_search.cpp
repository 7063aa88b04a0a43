/*
 * Improves a route set by applying the first cost-cutting move found, over and over, and fills a
 * set by greedy insertion. descend repeats improveTask on each task in random order until it finds
 * nothing, then lets improveRoutes work on whole routes, and starts over while either gained
 * something. Both change the set through apply, which counts the moves and can check their prices.
 * Stamps kept in the route set, testedAt per task against changedAt per route, spare pricing again
 * what has not changed.
 */
#include "solve/local_search.hpp"

#include "solve/moves.hpp"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>

namespace lrp::solve {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether u and v were tried together since both their routes last changed.
bool triedSince(const RouteSet& set, int u, int v) {
    // Only u's stamp counts, so (u, v) and (v, u) may get different answers. With u stamped at 12
    // and the routes changed at 9 and 12, the pair is skipped; a change to either route at 13
    // brings it back.
    const long tested = set.testedAt[static_cast<std::size_t>(u)];
    const auto changed = [&](int t) {
        return set.routes[static_cast<std::size_t>(set.routeOf[static_cast<std::size_t>(t)])]
            .changedAt;
    };
    return changed(u) <= tested && changed(v) <= tested;
}

} // namespace

void checkCost(const RouteSet& set, Cents expected, std::string_view what) {
    const Cents cost = set.cost();
    if (cost != expected)
        throw std::logic_error(std::string(what) + " was priced to give a cost of " +
                               std::to_string(expected) + " cents, but gave " +
                               std::to_string(cost));
}

LocalSearch::LocalSearch(const Neighbourhood& neighbourhood, OperatorList operators,
                         bool checkMoves)
    : neighbourhood_(neighbourhood), operators_(std::move(operators)), checkMoves_(checkMoves) {
    // stats_[k] belongs to operators_[k]; the methods below index both with the same k. The loop
    // reads the member because the parameter has been moved from.
    for (const auto& op : operators_)
        stats_.push_back({std::string(op->name()), 0, 0, 0, 0});
}

void LocalSearch::apply(RouteSet& set, std::size_t op, const Move& move) {
    const Cents before = checkMoves_ ? set.cost() : 0;
    operators_[op]->apply(set, move);
    ++stats_[op].applied;
    if (checkMoves_) checkCost(set, before + move.delta, operators_[op]->name());
}

bool LocalSearch::improveTask(RouteSet& set, int u) {
    const auto& next = neighbourhood_.next[static_cast<std::size_t>(u)];
    const auto& previous = neighbourhood_.previous[static_cast<std::size_t>(u)];
    Move move;
    for (std::size_t k = 0; k < operators_.size(); ++k) {
        const MoveOperator& op = *operators_[k];
        OperatorStats& stats = stats_[k];
        if (op.anchor() == AnchorKind::Route) continue;
        const Clock::time_point start = Clock::now();
        bool found = false;
        // Pairs keep their direction: u comes first with a task from next and second with one from
        // previous. The limit 0 admits only moves that lower the cost.
        if (op.anchor() == AnchorKind::TaskPair) {
            for (std::size_t j = 0; j < next.size() && !found; ++j)
                found = !triedSince(set, u, next[j]) && op.price(set, {u, next[j]}, 0, move, stats);
            for (std::size_t j = 0; j < previous.size() && !found; ++j)
                found = !triedSince(set, u, previous[j]) &&
                        op.price(set, {previous[j], u}, 0, move, stats);
        } else {
            found = !triedSince(set, u, u) && op.price(set, {u, -1}, 0, move, stats);
        }
        if (found) apply(set, k, move);
        stats.seconds += secondsSince(start);
        if (found) return true;
    }
    // Reached only when no operator gained, so one stamp covers them all. After a move the old
    // stamp stays, and the repeated call prices pairs on the changed routes again.
    set.testedAt[static_cast<std::size_t>(u)] = set.clock;
    return false;
}

bool LocalSearch::improveRoutes(RouteSet& set) {
    bool improved = false;
    Move move;
    for (std::size_t k = 0; k < operators_.size(); ++k) {
        const MoveOperator& op = *operators_[k];
        if (op.anchor() != AnchorKind::Route) continue;
        const Clock::time_point start = Clock::now();
        // No stamps here: each call prices every route again, and a route that gained is retried
        // until it yields nothing more.
        for (std::size_t r = 0; r < set.routes.size(); ++r)
            while (op.price(set, {static_cast<int>(r), -1}, 0, move, stats_[k])) {
                apply(set, k, move);
                improved = true;
            }
        stats_[k].seconds += secondsSince(start);
    }
    return improved;
}

void LocalSearch::descend(RouteSet& set, RandomStream& random) {
    // Under other weights every move has another price: what was tried
    // before, even between unchanged routes, is tried again.
    if (set.testedWith != set.weights) {
        std::fill(set.testedAt.begin(), set.testedAt.end(), -1);
        set.testedWith = set.weights;
    }
    // Restarting from 0, 1, 2... makes the shuffled order depend on the random stream alone, not
    // on the previous descent.
    order_.resize(set.problem().tasks.size());
    std::iota(order_.begin(), order_.end(), 0);
    for (std::size_t k = order_.size(); k > 1; --k)
        std::swap(order_[k - 1],
                  order_[static_cast<std::size_t>(random.below(static_cast<int>(k)))]);
    bool improved = true;
    // A move on whole routes can open up new task moves, so the descent ends only after a full
    // round without gain.
    while (improved) {
        improved = false;
        for (int u : order_)
            while (improveTask(set, u))
                improved = true;
        if (improveRoutes(set)) improved = true;
    }
    set.compact();
}

bool insertCheapest(RouteSet& set, const std::vector<int>& order,
                    const std::vector<char>& forbidden, bool checkMoves) {
    const int depots = static_cast<int>(set.problem().depots.size());
    // Each task is placed before the next is priced, so the order shapes the result.
    for (int task : order) {
        Cents best = kInfeasible;
        int bestRoute = -1, bestAfter = -1, bestDepot = -1;
        for (std::size_t r = 0; r < set.routes.size(); ++r) {
            const Route& route = set.routes[r];
            if (route.empty() || forbidden[static_cast<std::size_t>(route.depot)]) continue;
            // Position -1 means before the first task: a route of 3 tasks offers four places, -1
            // to 2.
            for (int after = -1; after < route.size(); ++after) {
                const Cents price =
                    priceInsertion(set, task, static_cast<int>(r), after, route.depot, best);
                if (price < best) {
                    best = price;
                    bestRoute = static_cast<int>(r);
                    bestAfter = after;
                    bestDepot = route.depot;
                }
            }
        }
        for (int depot = 0; depot < depots; ++depot) {
            if (forbidden[static_cast<std::size_t>(depot)]) continue;
            const Cents price = priceInsertion(set, task, -1, -1, depot);
            // Route -1 stands for a new route from this depot. On equal prices the place in an
            // existing route wins.
            if (price < best) {
                best = price;
                bestRoute = -1;
                bestAfter = -1;
                bestDepot = depot;
            }
        }
        // Tasks placed earlier stay in the set on failure.
        if (best == kInfeasible) return false;
        const Cents before = checkMoves ? set.cost() : 0;
        applyInsertion(set, task, bestRoute, bestAfter, bestDepot);
        if (checkMoves) checkCost(set, before + best, "insertion");
    }
    return true;
}

} // namespace lrp::solve
