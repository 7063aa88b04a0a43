#include "solve/local_search.hpp"

#include "solve/moves.hpp"

#include <numeric>

namespace lrp::solve {
namespace {

constexpr Cents kImprovement = 0; // a move must lower the cost by a cent at least
constexpr int kLongestSegment = 3;

struct Place {
    int route;
    int position;
};

Place placeOf(const RouteSet& set, int task) {
    return {set.routeOf[static_cast<std::size_t>(task)],
            set.positionOf[static_cast<std::size_t>(task)]};
}

int routeSize(const RouteSet& set, int route) {
    return set.routes[static_cast<std::size_t>(route)].size();
}

bool relocateOutside(int from, int position, int length, int to, int after) {
    return from != to || after < position - 1 || after > position + length - 1;
}

// Moves that make u's end lead to v's start.
bool joinBefore(RouteSet& set, int u, int v) {
    const Place pu = placeOf(set, u);
    const Place pv = placeOf(set, v);
    for (int length = 1; length <= kLongestSegment; ++length) {
        // The segment ending at u goes just before v.
        const int first = pu.position - length + 1;
        if (first < 0) break;
        if (relocateOutside(pu.route, first, length, pv.route, pv.position - 1) &&
            priceRelocate(set, pu.route, first, length, pv.route, pv.position - 1) < kImprovement) {
            applyRelocate(set, pu.route, first, length, pv.route, pv.position - 1);
            return true;
        }
    }
    for (int length = 1; length <= kLongestSegment; ++length) {
        // The segment starting at v goes just after u.
        if (pv.position + length > routeSize(set, pv.route)) break;
        if (relocateOutside(pv.route, pv.position, length, pu.route, pu.position) &&
            priceRelocate(set, pv.route, pv.position, length, pu.route, pu.position) <
                kImprovement) {
            applyRelocate(set, pv.route, pv.position, length, pu.route, pu.position);
            return true;
        }
    }
    if (pu.route != pv.route &&
        priceTailExchange(set, pu.route, pu.position, pv.route, pv.position - 1) < kImprovement) {
        applyTailExchange(set, pu.route, pu.position, pv.route, pv.position - 1);
        return true;
    }
    if (pv.position > 0) {
        const Place target{pv.route, pv.position - 1};
        if (!(target.route == pu.route && target.position == pu.position) &&
            priceSwap(set, pu.route, pu.position, target.route, target.position) < kImprovement) {
            applySwap(set, pu.route, pu.position, target.route, target.position);
            return true;
        }
    }
    return false;
}

// Alone on a new route from some depot, when that pays.
bool moveToNewRoute(RouteSet& set, int u) {
    if (set.usedRoutes() >= set.problem().maxRoutes) return false;
    const Place pu = placeOf(set, u);
    if (routeSize(set, pu.route) == 1) return false;
    const int spare = set.newRoute(set.routes[static_cast<std::size_t>(pu.route)].depot);
    const int depots = static_cast<int>(set.problem().depots.size());
    for (int depot = 0; depot < depots; ++depot) {
        set.routes[static_cast<std::size_t>(spare)].depot = depot;
        if (priceRelocate(set, pu.route, pu.position, 1, spare, -1) < kImprovement) {
            applyRelocate(set, pu.route, pu.position, 1, spare, -1);
            return true;
        }
    }
    return false;
}

// Whether u and v were tried together since both their routes last changed.
bool triedSince(const RouteSet& set, int u, int v) {
    const long tested = set.testedAt[static_cast<std::size_t>(u)];
    const auto changed = [&](int t) {
        return set.routes[static_cast<std::size_t>(set.routeOf[static_cast<std::size_t>(t)])]
            .changedAt;
    };
    return changed(u) <= tested && changed(v) <= tested;
}

bool improveTask(RouteSet& set, const Neighbourhood& neighbourhood, int u) {
    for (int v : neighbourhood.next[static_cast<std::size_t>(u)])
        if (!triedSince(set, u, v) && joinBefore(set, u, v)) return true;
    for (int v : neighbourhood.previous[static_cast<std::size_t>(u)])
        if (!triedSince(set, u, v) && joinBefore(set, v, u)) return true;
    if (!triedSince(set, u, u) && moveToNewRoute(set, u)) return true;
    set.testedAt[static_cast<std::size_t>(u)] = set.clock;
    return false;
}

bool improveDepots(RouteSet& set) {
    bool improved = false;
    const int depots = static_cast<int>(set.problem().depots.size());
    for (std::size_t r = 0; r < set.routes.size(); ++r) {
        if (set.routes[r].empty()) continue;
        for (int depot = 0; depot < depots; ++depot) {
            if (depot == set.routes[r].depot) continue;
            if (priceDepotChange(set, static_cast<int>(r), depot) < kImprovement) {
                applyDepotChange(set, static_cast<int>(r), depot);
                improved = true;
            }
        }
    }
    return improved;
}

} // namespace

void descend(RouteSet& set, const Neighbourhood& neighbourhood, RandomStream& random) {
    std::vector<int> order(set.problem().tasks.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[static_cast<std::size_t>(random.below(static_cast<int>(k)))]);
    bool improved = true;
    while (improved) {
        improved = false;
        for (int u : order)
            while (improveTask(set, neighbourhood, u))
                improved = true;
        if (improveDepots(set)) improved = true;
    }
    set.compact();
}

bool insertCheapest(RouteSet& set, const std::vector<int>& order,
                    const std::vector<char>& forbidden) {
    const int depots = static_cast<int>(set.problem().depots.size());
    for (int task : order) {
        Cents best = kInfeasible;
        int bestRoute = -1, bestAfter = -1, bestDepot = -1;
        for (std::size_t r = 0; r < set.routes.size(); ++r) {
            const Route& route = set.routes[r];
            if (route.empty() || forbidden[static_cast<std::size_t>(route.depot)]) continue;
            for (int after = -1; after < route.size(); ++after) {
                const Cents price =
                    priceInsertion(set, task, static_cast<int>(r), after, route.depot);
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
            if (price < best) {
                best = price;
                bestRoute = -1;
                bestAfter = -1;
                bestDepot = depot;
            }
        }
        if (best == kInfeasible) return false;
        applyInsertion(set, task, bestRoute, bestAfter, bestDepot);
    }
    return true;
}

} // namespace lrp::solve
