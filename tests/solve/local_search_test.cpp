// The descent's own check of every applied move: a price that differs from
// the change it makes stops the search, naming the operator; and its
// bookkeeping of what it tried, which new load-excess weights void.
#include "solve/construction.hpp"
#include "solve/local_search.hpp"
#include "solve_fixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace lrp::solve {
namespace {

// Relocate, priced a cent too cheap.
class OffByACent final : public MoveOperator {
public:
    OffByACent() : relocate_(std::move(standardOperators().front())) {}
    std::string_view name() const override { return "off_by_a_cent"; }
    AnchorKind anchor() const override { return relocate_->anchor(); }
    bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
               OperatorStats& stats) const override {
        if (!relocate_->price(set, at, below, move, stats)) return false;
        move.delta -= 1;
        return true;
    }
    void apply(RouteSet& set, const Move& move) const override { relocate_->apply(set, move); }

private:
    std::unique_ptr<MoveOperator> relocate_;
};

TEST(MoveCheck, AMovePricedOtherwiseThanItChangesTheCostStopsTheDescent) {
    const RoutingProblem view = routingProblemOf(test_support::seriesProblem(123456795), {});
    const ShortestPaths paths(view);
    const Neighbourhood neighbourhood = buildNeighbourhood(view, paths, 20);
    RouteSet start(view, paths);
    ASSERT_TRUE(splitTour(start, giantTour(view, paths, view.depots[0].node, nullptr),
                          std::vector<char>(view.depots.size(), 1)));
    for (const bool check : {true, false}) {
        OperatorList operators;
        operators.push_back(std::make_unique<OffByACent>());
        LocalSearch search(neighbourhood, std::move(operators), check);
        RouteSet set = start;
        RandomStream random(1);
        if (check) {
            try {
                search.descend(set, random);
                ADD_FAILURE() << "no move was caught";
            } catch (const std::logic_error& error) {
                EXPECT_NE(std::string(error.what()).find("off_by_a_cent"), std::string::npos)
                    << error.what();
            }
        } else {
            search.descend(set, random); // unchecked, the descent goes on
            EXPECT_GT(search.stats().front().applied, 0);
        }
    }
}

// The search raises the weights of load over capacity when too few plans fit
// (and repairs a plan under ten times its weights). A plan that is a local
// optimum under cheap excess is then no optimum at all: the descent must try
// again, as thoroughly as from scratch, the moves between routes it had
// already tried under the old weights.
TEST(DescentBookkeeping, NewExcessWeightsMakeEveryMoveWorthTryingAgain) {
    const RoutingProblem view = routingProblemOf(test_support::seriesProblem(123456795), {});
    const ShortestPaths paths(view);
    const Neighbourhood neighbourhood = buildNeighbourhood(view, paths, 20);
    RouteSet cheapExcess(view, paths);
    ASSERT_TRUE(splitTour(cheapExcess, giantTour(view, paths, view.depots[0].node, nullptr),
                          std::vector<char>(view.depots.size(), 1)));
    cheapExcess.weights = {1, 1};
    RandomStream random(1);
    LocalSearch(neighbourhood, standardOperators(), true).descend(cheapExcess, random);
    ASSERT_GT(cheapExcess.excessCost(), 0) << "no plan over capacity to start from";

    const auto descendUnderDearExcess = [&](RouteSet set, bool forgetTried) {
        set.weights = {100000, 100000};
        if (forgetTried) std::fill(set.testedAt.begin(), set.testedAt.end(), -1);
        LocalSearch search(neighbourhood, standardOperators(), true);
        RandomStream same(2);
        search.descend(set, same);
        long priced = 0;
        for (const OperatorStats& op : search.stats())
            priced += op.tried;
        return std::pair{set.cost(), priced};
    };
    const auto [cost, priced] = descendUnderDearExcess(cheapExcess, false);
    const auto [costFromScratch, pricedFromScratch] = descendUnderDearExcess(cheapExcess, true);
    EXPECT_EQ(cost, costFromScratch);
    EXPECT_EQ(priced, pricedFromScratch);
}

} // namespace
} // namespace lrp::solve
