// Every move's price must be exactly what applying it changes, or the search
// walks towards solutions it believes cheaper than they are. Each registered
// operator is priced and applied at random places of plans of series
// instances and of a classic benchmark problem (a complete graph whose legs
// cost the same both ways, where routes may also be reversed), under hard
// capacities and under priced load excess.
#include "solve/construction.hpp"
#include "solve/lower_bound.hpp"
#include "solve/move_registry.hpp"
#include "solve/moves.hpp"
#include "solve/random_stream.hpp"
#include "solve_fixture.hpp"
#include "source/classic_problem.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace lrp::solve {
namespace {

using test_support::seriesProblem;

constexpr uint32_t kSeeds[] = {123456790u, 123456791u, 123456795u};

// 40 customers and 4 depots scattered on a 50 x 50 square, legs rounded up
// to whole units; depots hold about a third of the demand each.
problem::Problem classicTestProblem() {
    RandomStream random(7);
    source::ClassicInstance file;
    const auto point = [&] {
        return source::Point{static_cast<double>(random.below(51)),
                             static_cast<double>(random.below(51))};
    };
    for (int d = 0; d < 4; ++d) {
        file.depots.push_back(point());
        file.depotCapacities.push_back(150);
        file.openingCosts.push_back(wholeCents(5000 + 1000 * d));
    }
    for (int c = 0; c < 40; ++c) {
        file.customers.push_back(point());
        file.demands.push_back(1 + random.below(20));
    }
    file.vehicleCapacity = 60;
    file.routeCost = wholeCents(1000);
    return source::classicProblem(file);
}

struct TestProblem {
    std::string name;
    uint32_t seed; // of the moves drawn
    problem::Problem problem;
};

// The series instances, then the classic problem.
std::vector<TestProblem> testProblems() {
    std::vector<TestProblem> problems;
    for (const uint32_t seed : kSeeds)
        problems.push_back({"seed " + std::to_string(seed), seed, seriesProblem(seed)});
    problems.push_back({"classic", 1, classicTestProblem()});
    return problems;
}

// Hard capacities, and capacities whose excess is priced (plans may then be
// over capacity, and the moves must price the excess exactly too).
constexpr ExcessWeights kWeights[] = {{}, {300, 700}};

int anyRoute(const RouteSet& set, RandomStream& random) {
    return random.below(static_cast<int>(set.routes.size()));
}

int busyRoute(const RouteSet& set, RandomStream& random) {
    for (;;) {
        const int route = anyRoute(set, random);
        if (!set.routes[static_cast<std::size_t>(route)].empty()) return route;
    }
}

int anyTask(const RouteSet& set, RandomStream& random) {
    return random.below(static_cast<int>(set.problem().tasks.size()));
}

// Prices below nothing, below zero, or below a little more than zero.
Cents anyLimit(RandomStream& random) {
    switch (random.below(3)) {
    case 0:
        return kInfeasible;
    case 1:
        return 0;
    default:
        return random.below(5000);
    }
}

// Runs `trial` on plans of the series instances that walk on by the moves
// applied: it returns the price of a move drawn on `set` (kInfeasible for
// none) and applies that move to `after`.
using Trial = std::function<Cents(RouteSet& set, RouteSet& after, RandomStream& random)>;

// `reversing`: the trial finds moves only where legs cost the same both ways.
void expectExactPrices(const Trial& trial, bool reversing = false) {
    static const std::vector<TestProblem> problems = testProblems();
    for (const ExcessWeights& weights : kWeights) {
        for (const auto& [name, seed, problem] : problems) {
            const RoutingProblem view = routingProblemOf(problem, {});
            const ShortestPaths paths(view);
            RouteSet set(view, paths);
            ASSERT_TRUE(splitTour(set, giantTour(view, paths, view.depots[0].node, nullptr),
                                  std::vector<char>(view.depots.size(), 1)));
            set.weights = weights;
            // Every plan within the limits met on the way costs at least the bound.
            const Cents bound = computeLowerBound(view, paths).total();
            RandomStream random(seed);
            int priced = 0;
            for (int round = 0; round < 3000; ++round) {
                RouteSet before = set;
                RouteSet after = set;
                const Cents price = trial(before, after, random);
                if (price == kInfeasible) continue;
                ++priced;
                ASSERT_EQ(after.cost() - before.cost(), price)
                    << name << " round " << round << " weights " << weights.route;
                if (weights.route == ExcessWeights::kForbidden) {
                    ASSERT_TRUE(after.feasible()) << name << " round " << round;
                }
                if (after.feasible()) {
                    ASSERT_LE(bound, after.cost()) << name << " round " << round;
                }
                if (random.below(3) == 0) set = after; // walk on, so routes change shape
            }
            if (view.reversibleLegs || !reversing) {
                EXPECT_GT(priced, 50) << name;
            }
        }
    }
}

class OperatorPrices : public ::testing::TestWithParam<std::string> {};

TEST_P(OperatorPrices, MatchTheCostChangeOfApplyingThem) {
    const OperatorList operators = standardOperators();
    const MoveOperator* op = nullptr;
    for (const auto& candidate : operators)
        if (candidate->name() == GetParam()) op = candidate.get();
    ASSERT_NE(op, nullptr);
    expectExactPrices(
        [op](RouteSet& set, RouteSet& after, RandomStream& random) -> Cents {
            Anchor at;
            if (op->anchor() == AnchorKind::Route) {
                at.first = busyRoute(set, random);
            } else {
                at.first = anyTask(set, random);
                at.second = op->anchor() == AnchorKind::TaskPair ? anyTask(set, random) : -1;
                if (at.first == at.second) return kInfeasible;
            }
            const Cents below = anyLimit(random);
            OperatorStats stats;
            Move move;
            if (!op->price(set, at, below, move, stats)) return kInfeasible;
            EXPECT_LT(move.delta, below);
            EXPECT_GE(stats.tried, 1);
            if (move.delta < 0) {
                EXPECT_GE(stats.improving, 1);
            }
            op->apply(after, move);
            return move.delta;
        },
        op->name() == "reverse" || op->name() == "cross_reverse");
}

std::vector<std::string> operatorNames() {
    std::vector<std::string> names;
    for (const auto& op : standardOperators())
        names.emplace_back(op->name());
    return names;
}

INSTANTIATE_TEST_SUITE_P(EachOperator, OperatorPrices, ::testing::ValuesIn(operatorNames()),
                         [](const auto& info) { return info.param; });

TEST(EditPrices, MovingARouteToAnotherDepotMatchesItsCostChange) {
    expectExactPrices([](RouteSet& set, RouteSet& after, RandomStream& random) -> Cents {
        const int route = busyRoute(set, random);
        const int depot = random.below(static_cast<int>(set.problem().depots.size()));
        if (depot == set.routes[static_cast<std::size_t>(route)].depot) return kInfeasible;
        const Cents price = priceDepotChange(set, route, depot);
        if (price != kInfeasible) applyDepotChange(after, route, depot);
        return price;
    });
}

// Takes a task out of both sets, then prices putting it back somewhere.
TEST(EditPrices, PuttingATaskBackMatchesItsCostChange) {
    expectExactPrices([](RouteSet& set, RouteSet& after, RandomStream& random) -> Cents {
        const int route = busyRoute(set, random);
        const Route& source = set.routes[static_cast<std::size_t>(route)];
        const int task = source.tasks[static_cast<std::size_t>(random.below(source.size()))];
        applyRemoval(set, task);
        applyRemoval(after, task);
        const int target = anyRoute(set, random);
        const Route& into = set.routes[static_cast<std::size_t>(target)];
        const bool alone = into.empty() || random.below(4) == 0;
        const int place = alone ? -1 : random.below(into.size() + 1) - 1;
        const int depot =
            alone ? random.below(static_cast<int>(set.problem().depots.size())) : into.depot;
        const Cents below = anyLimit(random);
        const Cents price = priceInsertion(set, task, alone ? -1 : target, place, depot, below);
        if (price != kInfeasible) applyInsertion(after, task, alone ? -1 : target, place, depot);
        return price;
    });
}

} // namespace
} // namespace lrp::solve
