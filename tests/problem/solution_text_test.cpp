/*
 * Formats a solution, writes it to a scratch folder and reads it back, comparing route counts,
 * lengths and nodes.
 */
#include "files/overlay_files.hpp"
#include "files/scratch_folder.hpp"
#include "problem/solution.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace lrp::problem {
namespace {

// What a solver writes is what "Read Sol." reads back, empty routes included.
TEST(SolutionText, ReadsBackThroughTheRouteReader) {
    Solution solution;
    // The second route is empty and must still keep its place, or the later routes would move up
    // by one.
    solution.routes = {{0, {1, 2, 3, 1}, {}}, {2, {}, {}}, {3, {4}, {}}, {0, {1, 2, 1}, {}}};
    const test_support::ScratchFolder folder;
    const std::string path = folder.write("routes.txt", formatSolutionText(solution));

    auto tables = std::make_unique<SolutionTables>();
    ReadSolutionFile(*tables, path);
    ASSERT_EQ(tables->NbRoutes, 4);
    for (int r = 1; r <= 4; ++r) {
        const std::vector<int>& nodes = solution.routes[r - 1].nodes;
        // Stops on a wrong length, since the loop below would otherwise index past the end of
        // nodes. The tables count from 1, the vectors from 0.
        ASSERT_EQ(tables->RouteLen[r], static_cast<int>(nodes.size())) << r;
        for (int j = 1; j <= tables->RouteLen[r]; ++j)
            EXPECT_EQ(tables->Route[r][j], nodes[j - 1]) << r << ":" << j;
    }
}

} // namespace
} // namespace lrp::problem
