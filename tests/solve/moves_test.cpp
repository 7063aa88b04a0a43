// Every move's price must be exactly what applying it changes, or the search
// walks towards solutions it believes cheaper than they are.
#include "solve/construction.hpp"
#include "solve/moves.hpp"
#include "solve/random_stream.hpp"
#include "solve_fixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

using test_support::seriesProblem;

struct MoveCase {
    const char* name;
    // Draws a move on `set`, returns its price and applies it to `after`.
    std::function<Cents(RouteSet& set, RouteSet& after, RandomStream& random)> draw;
};

int anyRoute(const RouteSet& set, RandomStream& random) {
    return random.below(static_cast<int>(set.routes.size()));
}

// A route with at least one task.
int busyRoute(const RouteSet& set, RandomStream& random) {
    for (;;) {
        const int route = anyRoute(set, random);
        if (!set.routes[static_cast<std::size_t>(route)].empty()) return route;
    }
}

int anyPosition(const RouteSet& set, int route, RandomStream& random) {
    return random.below(set.routes[static_cast<std::size_t>(route)].size());
}

Cents relocate(RouteSet& set, RouteSet& after, RandomStream& random) {
    const int from = busyRoute(set, random);
    const int size = set.routes[static_cast<std::size_t>(from)].size();
    const int length = 1 + random.below(std::min(3, size));
    const int position = random.below(size - length + 1);
    const int to = anyRoute(set, random);
    const int target = to == from ? size : set.routes[static_cast<std::size_t>(to)].size();
    const int place = random.below(target + 1) - 1;
    if (to == from && place >= position - 1 && place <= position + length - 1) return kInfeasible;
    const Cents price = priceRelocate(set, from, position, length, to, place);
    if (price != kInfeasible) applyRelocate(after, from, position, length, to, place);
    return price;
}

Cents swapTasks(RouteSet& set, RouteSet& after, RandomStream& random) {
    const int a = busyRoute(set, random), b = busyRoute(set, random);
    const int pa = anyPosition(set, a, random), pb = anyPosition(set, b, random);
    if (a == b && pa == pb) return kInfeasible;
    const Cents price = priceSwap(set, a, pa, b, pb);
    if (price != kInfeasible) applySwap(after, a, pa, b, pb);
    return price;
}

Cents exchangeTails(RouteSet& set, RouteSet& after, RandomStream& random) {
    const int a = busyRoute(set, random), b = busyRoute(set, random);
    if (a == b) return kInfeasible;
    const int ca = anyPosition(set, a, random) - random.below(2);
    const int cb = anyPosition(set, b, random) - random.below(2);
    const Cents price = priceTailExchange(set, a, ca, b, cb);
    if (price != kInfeasible) applyTailExchange(after, a, ca, b, cb);
    return price;
}

Cents changeDepot(RouteSet& set, RouteSet& after, RandomStream& random) {
    const int route = busyRoute(set, random);
    const int depot = random.below(static_cast<int>(set.problem().depots.size()));
    if (depot == set.routes[static_cast<std::size_t>(route)].depot) return kInfeasible;
    const Cents price = priceDepotChange(set, route, depot);
    if (price != kInfeasible) applyDepotChange(after, route, depot);
    return price;
}

// Takes a task out of both sets, then prices putting it back somewhere.
Cents insertAgain(RouteSet& set, RouteSet& after, RandomStream& random) {
    const int route = busyRoute(set, random);
    const Route& source = set.routes[static_cast<std::size_t>(route)];
    const int task = source.tasks[static_cast<std::size_t>(anyPosition(set, route, random))];
    applyRemoval(set, task);
    applyRemoval(after, task);
    const int target = anyRoute(set, random);
    const Route& into = set.routes[static_cast<std::size_t>(target)];
    const bool alone = into.empty() || random.below(4) == 0;
    const int place = alone ? -1 : random.below(into.size() + 1) - 1;
    const int depot =
        alone ? random.below(static_cast<int>(set.problem().depots.size())) : into.depot;
    const Cents price = priceInsertion(set, task, alone ? -1 : target, place, depot);
    if (price != kInfeasible) applyInsertion(after, task, alone ? -1 : target, place, depot);
    return price;
}

class MovePrices : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovePrices, MatchTheCostChangeOfApplyingThem) {
    for (const uint32_t seed : {123456790u, 123456791u, 123456795u}) {
        const RoutingProblem view = routingProblemOf(seriesProblem(seed), {});
        const ShortestPaths paths(view);
        RouteSet set(view, paths);
        ASSERT_TRUE(splitTour(set, giantTour(view, paths, view.depots[0].node, nullptr),
                              std::vector<char>(view.depots.size(), 1)));
        RandomStream random(seed);
        int priced = 0;
        for (int trial = 0; trial < 3000; ++trial) {
            RouteSet before = set;
            RouteSet after = set;
            const Cents price = GetParam().draw(before, after, random);
            if (price == kInfeasible) continue;
            ++priced;
            ASSERT_EQ(after.cost() - before.cost(), price) << "seed " << seed << " trial " << trial;
            ASSERT_TRUE(after.feasible()) << "seed " << seed << " trial " << trial;
            if (random.below(3) == 0) set = after; // walk on, so routes change shape
        }
        EXPECT_GT(priced, 100) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(EachMove, MovePrices,
                         ::testing::Values(MoveCase{"relocate", relocate},
                                           MoveCase{"swap", swapTasks},
                                           MoveCase{"tails", exchangeTails},
                                           MoveCase{"depot", changeDepot},
                                           MoveCase{"insertion", insertAgain}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lrp::solve
