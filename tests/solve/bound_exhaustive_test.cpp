// The lower bound against the true optimum, found by trying every plan of
// small random problems: every split of the tasks into routes, every order
// within a route and every depot for each route.
#include "solve/lower_bound.hpp"
#include "solve/problem_view.hpp"
#include "solve/search.hpp"
#include "solve_fixture.hpp"
#include "source/classic_problem.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace lrp::solve {
namespace {

using test_support::wholeCents;

// Stands for "no plan found yet". It is the largest value, so any real cost replaces it through
// std::min; nothing may be added to it, as that would overflow.
constexpr Cents kNone = std::numeric_limits<Cents>::max();

// A ring of one-way streets with a few two-way chords (some beside a street
// of the ring) and random lengths, task nodes and required sides, two or
// three depots.
RoutingProblem randomProblem(std::mt19937& random) {
    // Both ends are included. All draws share one generator, so adding, removing or reordering a
    // draw changes every problem that follows.
    const auto draw = [&](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    RoutingProblem problem;
    problem.nodeCount = draw(4, 7);
    // The remainder closes the ring: with 4 nodes, node 4 gives 4 % 4 + 1 = 1. The ring alone lets
    // every node reach every other, so each route has a finite length.
    for (int n = 1; n <= problem.nodeCount; ++n)
        problem.arcs.push_back(
            {n, n % problem.nodeCount + 1, draw(50, 300) * 100 + draw(0, 99), 0, false});
    for (int chord = draw(1, 3); chord > 0; --chord) {
        const int a = draw(1, problem.nodeCount), b = draw(1, problem.nodeCount);
        // Equal ends are dropped without another try, so a problem may end up with no chord.
        if (a == b) continue;
        const Cents length = draw(50, 400) * 100;
        problem.arcs.push_back({a, b, length, 0, false});
        problem.arcs.push_back({b, a, length, 0, false});
    }
    // A vehicle may hold as little as 300 while a task node may ask for up to 500, so some
    // problems have no plan at all.
    problem.vehicle = {draw(300, 900), 999999, wholeCents(draw(0, 300))};
    const int depots = draw(2, 3);
    for (int h = 1; h <= depots; ++h)
        problem.depots.push_back(
            {h, draw(1, problem.nodeCount), draw(500, 1500), wholeCents(draw(0, 800))});
    // Nodes are numbered from 1, hence the extra entry; index 0 is unused.
    std::vector<char> isDepot(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    for (const problem::Depot& depot : problem.depots)
        isDepot[static_cast<std::size_t>(depot.node)] = 1;
    std::vector<char> taken(static_cast<std::size_t>(problem.nodeCount) + 1, 0);
    // A node that has a depot or is already a task is passed over and not redrawn, so there are at
    // most four task nodes and possibly none.
    for (int tries = draw(2, 4); tries > 0; --tries) {
        const int node = draw(1, problem.nodeCount);
        if (isDepot[static_cast<std::size_t>(node)] || taken[static_cast<std::size_t>(node)])
            continue;
        taken[static_cast<std::size_t>(node)] = 1;
        problem.tasks.push_back(test_support::taskNode(node, draw(50, 500)));
    }
    for (int sides = draw(0, 2); sides > 0; --sides) {
        const problem::Arc& arc =
            problem
                .arcs[static_cast<std::size_t>(draw(0, static_cast<int>(problem.arcs.size()) - 1))];
        // Compares the two ends and not the arc itself, so a chord beside a ring street does not
        // make a second side between the same nodes.
        const bool again =
            std::any_of(problem.tasks.begin(), problem.tasks.end(), [&](const Task& t) {
                return t.isSide() && t.from == arc.from && t.to == arc.to;
            });
        if (!again) problem.tasks.push_back({arc.from, arc.to, 0, 0, arc.length, 1});
    }
    return problem;
}

// The least cost of any plan, by trying them all.
Cents optimum(const RoutingProblem& problem, const ShortestPaths& paths) {
    // Works in two stages: first the shortest tour for each subset of tasks from each depot, then
    // every split of the tasks into such tours. The work grows factorially, which is bearable only
    // because the problems here have at most six tasks: 64 subsets and 720 orders of the largest.
    // Returns kNone if no split fits the capacities.
    const int tasks = static_cast<int>(problem.tasks.size());
    const int depots = static_cast<int>(problem.depots.size());
    // Bit t of a subset stands for task t.
    const int subsets = 1 << tasks;
    // Shortest route serving each subset from each depot, in any order.
    std::vector<Cents> shortest(static_cast<std::size_t>(subsets * depots), kNone);
    std::vector<long> load(static_cast<std::size_t>(subsets), 0);
    for (int set = 1; set < subsets; ++set) {
        // Filled in rising order, which next_permutation needs: started from anything but the
        // sorted order, it would stop before it had tried them all.
        std::vector<int> order;
        for (int t = 0; t < tasks; ++t)
            if (set >> t & 1) {
                order.push_back(t);
                load[static_cast<std::size_t>(set)] +=
                    problem.tasks[static_cast<std::size_t>(t)].quantity;
            }
        for (int h = 0; h < depots; ++h) {
            const int home = problem.depots[static_cast<std::size_t>(h)].node;
            // One row per subset, one column per depot: with 3 depots, subset 5 from depot 1 is at
            // 5 * 3 + 1 = 16.
            Cents& best = shortest[static_cast<std::size_t>(set * depots + h)];
            std::vector<int> tour = order;
            do {
                Cents length = 0;
                int at = home;
                for (int t : tour) {
                    const Task& task = problem.tasks[static_cast<std::size_t>(t)];
                    // Drives to where the task begins and adds the task's own length; the next leg
                    // starts where the task ends, which for a side is its other node.
                    length += paths.length(at, task.from) + task.length;
                    at = task.to;
                }
                best = std::min(best, length + paths.length(at, home));
            } while (std::next_permutation(tour.begin(), tour.end()));
        }
    }
    Cents best = kNone;
    // Routes as (subset, depot) pairs covering every task once.
    std::vector<std::pair<int, int>> routes;
    // A lambda cannot name itself, so it is handed to itself as the first argument.
    const auto search = [&](auto&& self, int left) -> void {
        if (left == 0) {
            std::vector<long> depotLoad(static_cast<std::size_t>(depots), 0);
            Cents cost = 0;
            for (const auto& [set, h] : routes) {
                // Capacities are checked only once all tasks are placed; a split that breaks one
                // is left without touching the best cost.
                if (load[static_cast<std::size_t>(set)] > problem.vehicle.capacity) return;
                depotLoad[static_cast<std::size_t>(h)] += load[static_cast<std::size_t>(set)];
                cost += shortest[static_cast<std::size_t>(set * depots + h)] + problem.routeCost();
            }
            for (int h = 0; h < depots; ++h) {
                if (depotLoad[static_cast<std::size_t>(h)] >
                    problem.depots[static_cast<std::size_t>(h)].capacity)
                    return;
                // The opening cost is added once per depot in use, however many routes leave from
                // it.
                const bool open = std::any_of(routes.begin(), routes.end(),
                                              [h](const auto& route) { return route.second == h; });
                if (open) cost += problem.openingCost(h);
            }
            best = std::min(best, cost);
            return;
        }
        // For left = 6 (binary 110) this is 2. Fixing one task of the next route yields each split
        // once, and not again for every order of its routes.
        const int lowest = left & -left; // the next route takes the lowest task left
        // Walks down through the non-empty subsets of left: from 5 (binary 101) to 5, 4 and 1, of
        // which 4 is skipped for lacking the lowest task.
        for (int set = left; set > 0; set = (set - 1) & left) {
            if (!(set & lowest)) continue;
            for (int h = 0; h < depots; ++h) {
                routes.emplace_back(set, h);
                self(self, left & ~set);
                // Undoes the choice, so that the next depot or subset starts from the same routes.
                routes.pop_back();
            }
        }
    };
    search(search, subsets - 1);
    return best;
}

TEST(LowerBoundOnSmallProblems, NeverExceedsTheBestPlanAndTheSearchReachesIt) {
    // A fixed seed gives the same sequence of problems on every run with the same standard
    // library.
    std::mt19937 random(20);
    int compared = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const RoutingProblem problem = randomProblem(random);
        if (problem.tasks.empty()) continue;
        const ShortestPaths paths(problem);
        const Cents best = optimum(problem, paths);
        const LowerBound bound = computeLowerBound(problem, paths);
        const LowerBound separate = computeLowerBound(problem, paths, {0, 0});
        // The bounds have been computed by now, so problems without a plan still exercise that
        // code even though there is nothing to compare.
        if (best == kNone) continue; // no plan fits the depots
        ++compared;
        EXPECT_LE(bound.total(), best) << "trial " << trial << ": separate " << separate.total();
        EXPECT_LE(separate.total(), bound.total()) << "trial " << trial;
        // The three parts are required to add up to the total only when the relaxation was
        // finished.
        if (bound.source != BoundSource::RelaxationUnfinished) {
            EXPECT_EQ(bound.opening + bound.vehicles + bound.length, bound.total());
        }
        SearchOptions options;
        options.rounds = 40;
        options.checkMoves = true;
        const SearchResult found = runSearch(problem, paths, options);
        ASSERT_TRUE(found.found) << "trial " << trial;
        // Equality, not just a limit: a higher cost means the search missed the best plan, a lower
        // one that it miscounted or broke a rule.
        EXPECT_EQ(found.cost, best)
            << "trial " << trial << " bound " << bound.total() << " separate " << separate.total();
    }
    // Guards against a test that passes by skipping: at least half of the 60 trials must have been
    // compared.
    EXPECT_GE(compared, 30);
}

// A classic benchmark problem in miniature: 4 to 6 customers and 2 or 3
// depots on a 30 x 30 square, legs rounded up to whole units or real, depot
// capacities that sometimes force a second depot open.
problem::Problem randomClassic(std::mt19937& random) {
    const auto draw = [&](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    // Coordinates come in tenths, from 0.0 to 30.0. The braces make x be drawn before y.
    const auto point = [&] { return source::Point{draw(0, 300) / 10.0, draw(0, 300) / 10.0}; };
    source::ClassicInstance file;
    // At least 20, the largest demand drawn below, so every customer fits a vehicle and only the
    // depots' capacities can rule out a plan.
    file.vehicleCapacity = draw(20, 60);
    for (int d = draw(2, 3); d > 0; --d) {
        file.depots.push_back(point());
        // Demands can add up to 6 * 20 = 120 against a depot of as little as 40, so one depot is
        // not always enough.
        file.depotCapacities.push_back(draw(40, 150));
        file.openingCosts.push_back(wholeCents(draw(0, 3000)));
    }
    for (int c = draw(4, 6); c > 0; --c) {
        file.customers.push_back(point());
        file.demands.push_back(draw(1, 20));
    }
    file.routeCost = wholeCents(draw(0, 500));
    file.legCosts = draw(0, 1) == 0 ? source::LegCosts::Integer : source::LegCosts::Real;
    return source::classicProblem(file);
}

TEST(LowerBoundOnSmallProblems, ClassicFilesToo) {
    std::mt19937 random(32);
    int compared = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const RoutingProblem problem = routingProblemOf(randomClassic(random), {});
        // The other test draws one-way streets; here every leg must count as drivable both ways at
        // the same cost.
        ASSERT_TRUE(problem.reversibleLegs);
        const ShortestPaths paths(problem);
        const Cents best = optimum(problem, paths);
        if (best == kNone) continue; // no plan fits the depots
        ++compared;
        EXPECT_LE(computeLowerBound(problem, paths).total(), best) << "trial " << trial;
        SearchOptions options;
        // Five times the rounds of the test above, since the search must again reach the exact
        // optimum.
        options.rounds = 200;
        options.checkMoves = true;
        const SearchResult found = runSearch(problem, paths, options);
        ASSERT_TRUE(found.found) << "trial " << trial;
        EXPECT_EQ(found.cost, best) << "trial " << trial;
    }
    // At least 25 of the 40 trials must have had a plan to compare with.
    EXPECT_GE(compared, 25);
}

} // namespace
} // namespace lrp::solve
