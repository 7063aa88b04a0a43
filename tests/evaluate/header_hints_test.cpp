// Route text headers that name a depot and the task nodes served.
#include "evaluate/evaluation.hpp"
#include "evaluate/header_hints.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/scratch_folder.hpp"
#include "problem/tiny_city.hpp"

#include <gtest/gtest.h>

namespace lrp::evaluate {
namespace {

TEST(HeaderHints, OnlyTheRouteDepotServesFormIsAHint) {
    struct Case {
        const char* header;
        bool hint;
        // 0 when the header names no depot. A header that writes "depot 0" is no hint at all, so
        // the two cannot be confused.
        int depot;
        // Unset when the word "serves" is missing, empty when it stands there with no numbers: the
        // first leaves the serving open, the second says that the route serves nothing.
        std::optional<std::vector<int>> serves;
    };
    const Case cases[] = {
        {"Route 3 depot 6 serves 12 15 17", true, 6, std::vector<int>{12, 15, 17}},
        {"  ROUTE 3\tServes 4 ", true, 0, std::vector<int>{4}},
        {"route 1 depot 2", true, 2, std::nullopt},
        {"route 1 serves", true, 0, std::vector<int>{}},
        {"Route 1", true, 0, std::nullopt},
        {"route 1 from the depot at node 9", false, 0, std::nullopt},
        {"Route 1 depot", false, 0, std::nullopt},
        {"Route 1 depot 0", false, 0, std::nullopt},
        {"Route 1 serves 2 x", false, 0, std::nullopt},
        {"Route 1 serves 2 depot 3", false, 0, std::nullopt},
        {"Route -1 depot 3", false, 0, std::nullopt},
        {"Route 1 depot 99999999999", false, 0, std::nullopt},
        {"", false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto hint = parseRouteHeader(c.header);
        // Has to be an ASSERT: the lines below read through `hint`, which must not be empty for a
        // case that expects one.
        ASSERT_EQ(hint.has_value(), c.hint) << c.header;
        if (!hint) continue;
        EXPECT_EQ(hint->depot, c.depot) << c.header;
        EXPECT_EQ(hint->serves, c.serves) << c.header;
    }
}

class HintedText : public ::testing::Test {
protected:
    // Takes the whole way of a route text: written to a file, read back with its headers, then
    // evaluated. The findings of the reading are passed on, so a fault found there counts in the
    // evaluation too.
    Evaluation check(const std::string& text) {
        const ReadSolution read = readSolution(folder.write("s.txt", text));
        problem::ShortestPaths paths(problem);
        return evaluateSolution(problem, paths, read.solution, read.findings);
    }
    // Declared before `problem`, which is built from it.
    std::unique_ptr<Store> store = testing::tinyCity();
    problem::Problem problem = problem::buildProblem(*store);
    test_support::ScratchFolder folder;
};

// The headers put route 1 on depot 3 (node 1 too) with node 2: the checker
// keeps that, and depot 3 opens (500 + 900 + 2 x 1000 + 600).
TEST_F(HintedText, FittingHeadersAreKept) {
    const Evaluation e = check("2\nRoute 1 depot 3 serves 2\n3\n1 2 1\n"
                               "Route 2 depot 1 serves 3 5\n7\n1 2 3 5 3 4 1\n");
    EXPECT_TRUE(e.feasible());
    EXPECT_EQ(e.routes[0].depot, 3);
    EXPECT_EQ(e.routes[1].servedNodes, (std::vector<int>{3, 5}));
    // Both routes visit node 2, which is reported as shared when the checker chooses. Here the
    // headers settle who serves it, so nothing is listed.
    EXPECT_TRUE(e.sharedTaskNodes.empty());
    EXPECT_EQ(e.cost.total(), problem::wholeCents(4000));
    EXPECT_FALSE(e.headerHintsSetAside);
}

// Route 2 would carry 650 of 400 as its header says: the checker's own
// assignment fits, so it is the one used.
TEST_F(HintedText, HeadersThatOverloadGiveWayToTheCheckersChoice) {
    const Evaluation e = check("2\nRoute 1 depot 1 serves\n3\n1 2 1\n"
                               "Route 2 depot 1 serves 2 3 5\n7\n1 2 3 5 3 4 1\n");
    EXPECT_TRUE(e.feasible()) << (e.findings.empty() ? "" : e.findings[0].text);
    // Route 1's own header says it serves nothing, yet it gets node 2: the hints of all routes are
    // dropped together, not just those of the overloaded one.
    EXPECT_EQ(e.routes[0].servedNodes, std::vector<int>{2});
    EXPECT_EQ(e.cost.total(), problem::wholeCents(3100));
    EXPECT_TRUE(e.headerHintsSetAside);
}

// One route cannot carry all three task nodes, whoever chooses: the fewer
// faults are shown.
TEST_F(HintedText, WhenNeitherFitsTheFewerFaultsAreShown) {
    const Evaluation e = check("1\nRoute 1 serves 2 3 5\n7\n1 2 3 5 3 4 1\n");
    EXPECT_FALSE(e.feasible());
    ASSERT_EQ(e.findings.size(), 1u);
    EXPECT_EQ(e.findings[0].kind, FindingKind::RouteOverloaded);
    // The checker's own choice does no better: the route has to carry 300 + 350 = 650 of 400
    // either way, which is one fault. On such a tie the headers stay in force.
    EXPECT_FALSE(e.headerHintsSetAside);
}

// What a solver writes with formatSolutionText comes back as hints.
TEST_F(HintedText, WrittenDepotsAndServedNodesComeBack) {
    problem::Solution solution;
    // The side 3 -> 4 is there to be written along; the checks below cover only the depot and the
    // nodes, which are what a header can name.
    solution.routes = {{3, {1, 2, 1}, problem::ServedTasks{{2}, {{3, 4}}}},
                       {0, {1, 2, 3, 5, 3, 4, 1}, std::nullopt}};
    const ReadSolution read = readSolution(folder.write("w.txt", formatSolutionText(solution)));
    ASSERT_EQ(read.solution.routes.size(), 2u);
    EXPECT_TRUE(read.solution.routes[0].hinted);
    EXPECT_EQ(read.solution.routes[0].depot, 3);
    ASSERT_TRUE(read.solution.routes[0].served.has_value());
    EXPECT_EQ(read.solution.routes[0].served->nodes, std::vector<int>{2});
    // With depot 0 and nothing stated as served, route 2 gives the header nothing to hint at.
    // `served` must come back unset, since an empty list would claim that the route serves
    // nothing.
    EXPECT_FALSE(read.solution.routes[1].hinted);
    EXPECT_FALSE(read.solution.routes[1].served.has_value());
}

} // namespace
} // namespace lrp::evaluate
