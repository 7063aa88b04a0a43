// The descent's own check of every applied move: a price that differs from
// the change it makes stops the search, naming the operator.
#include "solve/construction.hpp"
#include "solve/local_search.hpp"
#include "solve_fixture.hpp"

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

} // namespace
} // namespace lrp::solve
