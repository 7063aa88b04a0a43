/*
 * Prices and carries out changes of which depots are open. Ranking leaves the plan alone and
 * estimates every candidate from one table of length changes, one entry per route and depot.
 * Applying a move builds that table anew and then edits the plan: the closing depot is emptied,
 * the opened one draws routes, and tasks left over are inserted one by one. A depot counts as open
 * while it has routes, so moving routes is what opens and closes it.
 */
#include "solve/depot_moves.hpp"

#include "solve/local_search.hpp"
#include "solve/moves.hpp"

#include <algorithm>
#include <numeric>

namespace lrp::solve {
namespace {

// Length change of each route moved whole to each depot: [route][depot].
std::vector<std::vector<Cents>> moveLengths(const RouteSet& plan) {
    // Each entry is the length from the new depot minus the present length, so a route of 100 that
    // would take 80 gets -20. Empty routes keep zeros, which readers of the table must skip.
    const int depots = static_cast<int>(plan.problem().depots.size());
    std::vector<std::vector<Cents>> change(plan.routes.size(),
                                           std::vector<Cents>(static_cast<std::size_t>(depots)));
    for (std::size_t r = 0; r < plan.routes.size(); ++r) {
        const Route& route = plan.routes[r];
        if (route.empty()) continue;
        for (int h = 0; h < depots; ++h)
            change[r][static_cast<std::size_t>(h)] =
                joined(plan, static_cast<int>(r), h, route, route.size() - 1, route, route.size())
                    .length -
                route.length;
    }
    return change;
}

bool isOpen(const RouteSet& plan, int depot) {
    return plan.depotRoutes[static_cast<std::size_t>(depot)] > 0;
}

// The cheapest other open depot for a route leaving `closing`.
Cents bestElsewhere(const RouteSet& plan, const std::vector<Cents>& change, int closing) {
    // Stays kInfeasible when no other depot is open. Capacity is ignored here, as this serves only
    // the estimate.
    Cents best = kInfeasible;
    for (std::size_t h = 0; h < change.size(); ++h)
        if (static_cast<int>(h) != closing && isOpen(plan, static_cast<int>(h)))
            best = std::min(best, change[h]);
    return best;
}

// Routes not at `skip` that come cheaper from `depot`, most gain first,
// while the depot has room for them.
Cents gainOfOpening(const RouteSet& plan, const std::vector<std::vector<Cents>>& change, int depot,
                    int skip, long room) {
    // A greedy choice: with room 10 and routes of gain and load (-50, 8), (-30, 5), (-20, 2), the
    // first leaves room 2, the second is passed over and the third fits, giving -70. The result is
    // zero or negative.
    std::vector<std::pair<Cents, long>> gains;
    for (std::size_t r = 0; r < plan.routes.size(); ++r) {
        const Route& route = plan.routes[r];
        if (route.empty() || route.depot == skip) continue;
        const Cents delta = change[r][static_cast<std::size_t>(depot)];
        if (delta < 0) gains.emplace_back(delta, route.load);
    }
    std::sort(gains.begin(), gains.end());
    Cents total = 0;
    for (const auto& [delta, load] : gains) {
        if (load > room) continue;
        room -= load;
        total += delta;
    }
    return total;
}

} // namespace

std::vector<DepotMove> rankDepotMoves(const RouteSet& plan) {
    const RoutingProblem& problem = plan.problem();
    const int depots = static_cast<int>(problem.depots.size());
    const auto change = moveLengths(plan);
    std::vector<DepotMove> moves;
    // Both loops start at -1 for none, so one double loop covers closing, opening and swapping.
    // With depots 0 and 1 open and 2 closed it yields five moves: open 2, close 0, close 1, and
    // each closing paired with opening 2.
    for (int closing = -1; closing < depots; ++closing) {
        if (closing >= 0 && !isOpen(plan, closing)) continue;
        Cents leaving = 0; // the closed depot's routes, each to its best other open depot
        long freed = 0;
        if (closing >= 0) {
            leaving -= problem.openingCost(closing);
            for (std::size_t r = 0; r < plan.routes.size(); ++r) {
                if (plan.routes[r].empty() || plan.routes[r].depot != closing) continue;
                const Cents elsewhere = bestElsewhere(plan, change[r], closing);
                leaving += elsewhere == kInfeasible ? 0 : elsewhere;
                freed += plan.routes[r].load;
            }
        }
        for (int opening = -1; opening < depots; ++opening) {
            if (opening == closing || (opening >= 0 && isOpen(plan, opening))) continue;
            if (closing < 0 && opening < 0) continue;
            Cents estimate = leaving;
            if (opening >= 0) {
                const long room = problem.depots[static_cast<std::size_t>(opening)].capacity;
                estimate += problem.openingCost(opening);
                if (closing >= 0) {
                    // The closed depot's routes may go to the new one instead.
                    for (std::size_t r = 0; r < plan.routes.size(); ++r) {
                        if (plan.routes[r].empty() || plan.routes[r].depot != closing) continue;
                        const Cents elsewhere = bestElsewhere(plan, change[r], closing);
                        // The sum in `leaving` already holds this route at its best other open
                        // depot, so only the difference is added: 40 there against 15 at the new
                        // depot adds -25.
                        const Cents there = change[r][static_cast<std::size_t>(opening)];
                        if (elsewhere != kInfeasible && there < elsewhere)
                            estimate += there - elsewhere;
                    }
                }
                // Routes of the closing depot are left out, as they were priced above. Room for
                // their whole load is set aside first: capacity 100 with 70 freed leaves 30 for
                // others, and 120 freed leaves none.
                estimate += gainOfOpening(plan, change, opening, closing,
                                          closing >= 0 ? std::max(0L, room - freed) : room);
            }
            moves.push_back({closing, opening, estimate});
        }
    }
    std::stable_sort(moves.begin(), moves.end(), [](const DepotMove& a, const DepotMove& b) {
        return a.estimate < b.estimate;
    });
    return moves;
}

// Edits the plan in place. A false return comes after routes have moved, so a caller that wants
// the old plan back must hold a copy.
bool applyDepotMove(RouteSet& plan, const DepotMove& move, bool checkMoves) {
    const RoutingProblem& problem = plan.problem();
    // Computed once, before any move. That is enough because each route of the closing depot reads
    // its own row while it still stands at its old depot.
    const auto change = moveLengths(plan);
    // Reads the load at the time of the call, so each route moved leaves less room for the next.
    const auto roomAt = [&](int depot) {
        return problem.depots[static_cast<std::size_t>(depot)].capacity -
               plan.depotLoad[static_cast<std::size_t>(depot)];
    };
    std::vector<int> loose;
    if (move.close >= 0) {
        for (std::size_t r = 0; r < plan.routes.size(); ++r) {
            const Route& route = plan.routes[r];
            if (route.empty() || route.depot != move.close) continue;
            int target = -1;
            for (std::size_t h = 0; h < change[r].size(); ++h) {
                const int depot = static_cast<int>(h);
                // The depot being opened has no routes at first, so isOpen would reject it; it is
                // admitted by its index.
                const bool usable =
                    depot == move.open || (depot != move.close && isOpen(plan, depot));
                if (!usable || roomAt(depot) < route.load) continue;
                if (target < 0 || change[r][h] < change[r][static_cast<std::size_t>(target)])
                    target = depot;
            }
            if (target >= 0) {
                applyDepotChange(plan, static_cast<int>(r), target);
            } else {
                // The tasks are copied now and removed after the scan, because removing them here
                // would change the route being read.
                loose.insert(loose.end(), route.tasks.begin(), route.tasks.end());
            }
        }
        for (int t : loose)
            applyRemoval(plan, t);
    }
    if (move.open >= 0) {
        // Takes in all routes not yet at the new depot, including those that the closing step sent
        // elsewhere.
        std::vector<std::pair<Cents, int>> gains;
        for (std::size_t r = 0; r < plan.routes.size(); ++r)
            if (!plan.routes[r].empty() && plan.routes[r].depot != move.open)
                gains.emplace_back(priceDepotChange(plan, static_cast<int>(r), move.open),
                                   static_cast<int>(r));
        std::sort(gains.begin(), gains.end());
        // The cheapest route opens the depot whatever it costs; the others
        // follow where that pays.
        for (const auto& [price, r] : gains) {
            // Priced again because earlier moves may have used up the depot's room or opened it.
            // With prices 12 and 20, the first route moves although it costs 12, and the second is
            // refused because the depot is then open.
            const Cents now = priceDepotChange(plan, r, move.open);
            if (now == kInfeasible || (now >= 0 && isOpen(plan, move.open))) continue;
            applyDepotChange(plan, r, move.open);
        }
    }
    // Keeps the insertion from reopening the depot that was just closed.
    std::vector<char> forbidden(problem.depots.size(), 0);
    if (move.close >= 0) forbidden[static_cast<std::size_t>(move.close)] = 1;
    // Large quantities first, as they have the fewest places left to go.
    std::stable_sort(loose.begin(), loose.end(), [&](int a, int b) {
        return problem.tasks[static_cast<std::size_t>(a)].quantity >
               problem.tasks[static_cast<std::size_t>(b)].quantity;
    });
    if (!insertCheapest(plan, loose, forbidden, checkMoves)) return false;
    plan.compact();
    return true;
}

} // namespace lrp::solve
