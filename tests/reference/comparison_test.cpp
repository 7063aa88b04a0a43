// The figures of the printed tables, on a few hand-made rows: gaps are
// taken over the reference (never over the cost), the median of an even
// count is the mean of the middle two, only a bound that reaches the cost
// shows or counts as optimal, and a plan that is missing or unreadable says
// so (and why) instead of counting as not feasible.
#include "experiment/result_table.hpp"
#include "reference/best_known.hpp"
#include "reference/comparison.hpp"
#include "reference/library_table.hpp"

#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

BestKnownRow known(const std::string& instance, problem::Cents cost, problem::Cents bound) {
    BestKnownRow row;
    row.instance = instance;
    row.sha256 = std::string(64, 'a');
    row.cost = row.length = cost;
    row.lowerBound = bound;
    row.date = "2026-12-18";
    return row;
}

TEST(PrintedTables, TheLibraryTableCountsOnlyProvenOptimal) {
    // Gaps 16.73 % and 0.86 % (mean and median 8.79 %), a gap that only
    // rounds to 0.00, and a bound that reaches its cost.
    const std::vector<BestKnownRow> rows = {
        known("a.dat", 8935556, 7654843), known("b.dat", 2186300, 2167720),
        known("c.dat", 2549228, 2549225), known("d.dat", 1929966, 1929966)};
    const std::string text = formatLibraryTable({rows[0], rows[1]}, "text", {});
    EXPECT_NE(text.find("mean 8.79 %, median 8.79 %, largest 16.73 %; 0 proven optimal"),
              std::string::npos)
        << text;
    const std::string all = formatLibraryTable(rows, "md", {});
    EXPECT_NE(all.find("| c.dat |"), std::string::npos);
    EXPECT_NE(all.find("| 25492.25 | <0.01 |"), std::string::npos) << all;
    EXPECT_NE(all.find("| 19299.66 | optimal |"), std::string::npos) << all;
    EXPECT_NE(all.find("median 0.43 %, largest 16.73 %; 1 proven optimal, 3 within 1 %"),
              std::string::npos)
        << all;
}

experiment::ResultRow scored(const std::string& file, const std::string& status,
                             std::optional<double> cost, const std::string& error = "") {
    experiment::ResultRow row(experiment::ResultsKind::Evaluate);
    row.set("file", file);
    row.set("status", status);
    row.set("feasible", status == "feasible");
    if (cost) row.set("cost", *cost);
    if (!error.empty()) row.set("error", error);
    return row;
}

TEST(PrintedTables, ComparisonGapsAndVerdicts) {
    const std::vector<BestKnownRow> table = {
        known("a.dat", 10000, 9000), known("b.dat", 10000, 10000), known("c.dat", 10000, 9000),
        known("d.dat", 10000, 9000), known("e.dat", 10000, 9000)};
    const std::vector<experiment::ResultRow> scores = {
        scored("a.dat", "feasible", 101.00), scored("b.dat", "feasible", 100.00),
        scored("c.dat", "missing", std::nullopt),
        scored("d.dat", "unreadable", std::nullopt, "d.txt:1: expected the number of routes"),
        scored("e.dat", "infeasible", 99.00)};
    const Comparison comparison = compareWithBestKnown(scores, table);
    ASSERT_EQ(comparison.rows.size(), 5u);
    // 1 % above the best-known (over the cost it would be 0.99 %), 12.22 %
    // above the bound; a plan at its bound is optimal.
    EXPECT_EQ(gapToBestText(comparison.rows[0]), "1.00");
    EXPECT_EQ(gapToBoundText(comparison.rows[0]), "12.22");
    EXPECT_EQ(gapToBoundText(comparison.rows[1]), "optimal");
    EXPECT_EQ(comparison.rows[2].verdict, Verdict::Missing);
    EXPECT_EQ(comparison.rows[3].verdict, Verdict::Unreadable);
    EXPECT_EQ(comparison.rows[4].verdict, Verdict::NotFeasible);
    const std::string text = formatComparison(comparison, "text");
    EXPECT_NE(text.find("unreadable: d.txt:1: expected the number of routes"), std::string::npos)
        << text;
    EXPECT_NE(text.find("5 instances: 0 new best-known, 1 equal, 1 above, 1 not feasible, 1 "
                        "missing, 1 unreadable; mean gap to the best-known 0.50 %"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace lrp::reference
