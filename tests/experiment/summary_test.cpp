// The summary of a set's results: groups by size (exact, in bins of a width,
// or in bins chosen to give at most ten groups), gaps over the feasible plans
// only, and the three table formats.
#include "experiment/summary.hpp"
#include "model/errors.hpp"

#include <gtest/gtest.h>

namespace lrp::experiment {

namespace {

// A solve row with just the columns the summary needs. Without a gap the cell stays unset, which
// is not the same as a gap of 0. The file name holds an underscore, which the LaTeX test needs.
ResultRow sizedRow(int64_t nodes, bool feasible, std::optional<double> gap, double seconds) {
    ResultRow r(ResultsKind::Solve);
    r.set("file", "c" + std::to_string(nodes) + "_x.dat");
    r.set("nodes", nodes);
    r.set("status", std::string(feasible ? "solved" : "no_plan"));
    r.set("feasible", feasible);
    if (gap) r.set("gap_percent", *gap);
    r.set("wall_seconds", seconds);
    return r;
}

// Each group as its name and number of instances, such as "47:1", so that one comparison checks
// names, counts and order.
std::vector<std::string> groupNames(const Summary& summary) {
    std::vector<std::string> names;
    for (const SummaryLine& line : summary.groups)
        names.push_back(line.group + ":" + std::to_string(line.instances));
    return names;
}

} // namespace

TEST(Summary, GroupsBySizeAndAveragesGapsOfFeasiblePlansOnly) {
    // An infeasible plan's gap, had it one, must not count.
    const std::vector<ResultRow> rows = {sizedRow(47, true, 2.0, 1), sizedRow(49, true, 4.0, 3),
                                         sizedRow(76, false, 50.0, 2), sizedRow(76, true, 1.0, 2)};
    // Three different sizes are within the limit of ten groups, so each size keeps its own group.
    const Summary exact = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes"));
    EXPECT_EQ(groupNames(exact), (std::vector<std::string>{"47:1", "49:1", "76:2"}));
    const Summary bins = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes:50"));
    // With a width of 50, sizes 47 and 49 fall in the bin from 0 and both rows of 76 in the bin
    // from 50.
    EXPECT_EQ(groupNames(bins), (std::vector<std::string>{"0-49:2", "50-99:2"}));
    EXPECT_EQ(bins.groups[0].meanGap, 3.0);
    EXPECT_EQ(bins.groups[0].worstGap, 4.0);
    // The bin holds two instances but one feasible plan, so its mean gap is 1.0; counting the
    // infeasible plan's 50 would give 25.5.
    EXPECT_EQ(bins.groups[1].feasible, 1);
    EXPECT_EQ(bins.groups[1].meanGap, 1.0);
    EXPECT_EQ(bins.all.instances, 4);
    EXPECT_EQ(bins.all.feasible, 3);
    // The mean is taken over the three feasible plans, (2 + 4 + 1) / 3, not over the two groups'
    // means, which would give 2.0.
    EXPECT_DOUBLE_EQ(*bins.all.meanGap, 7.0 / 3);
    EXPECT_EQ(bins.all.worstGap, 4.0);
    // The seconds count every instance, feasible or not: (1 + 3 + 2 + 2) / 4.
    EXPECT_EQ(bins.all.meanSeconds, 2.0);
    EXPECT_FALSE(bins.all.meanBestSeconds.has_value());
}

// Sizes and gaps at their limits: no group wraps round to the smallest
// number, no bin's end overflows, no mean becomes "inf".
TEST(Summary, FiguresAtTheirLimitsStayInPlace) {
    constexpr int64_t kLargest = INT64_MAX;
    // The two gaps add up to 2e308, more than a double can hold, so a plain sum divided by two
    // would give infinity instead of 1e308.
    std::vector<ResultRow> rows = {sizedRow(0, true, 1e308, 1), sizedRow(kLargest, true, 1e308, 1)};
    const Summary exact = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes"));
    EXPECT_EQ(groupNames(exact), (std::vector<std::string>{"0:1", "9223372036854775807:1"}));
    EXPECT_EQ(exact.all.meanGap, 1e308);
    const Summary bins = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes:1000"));
    // The last bin starts at the multiple of 1000 below the largest number. Its regular end, 999
    // further on, would overflow, so it is cut at the largest number.
    EXPECT_EQ(groupNames(bins),
              (std::vector<std::string>{"0-999:1", "9223372036854775000-9223372036854775807:1"}));
    // Sizes 1 to 9 join 0 and the largest, which makes eleven different sizes, one too many for a
    // group each.
    for (int64_t nodes = 1; nodes <= 9; ++nodes)
        rows.push_back(sizedRow(nodes, true, 1.0, 1));
    const Summary automatic = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes"));
    // Bins of 10^18 are needed to span the range in ten: 0 to 9 share the first, and the largest
    // number falls in the one starting at 9 * 10^18. Empty bins between them are not listed.
    EXPECT_EQ(groupNames(automatic),
              (std::vector<std::string>{"0-999999999999999999:10",
                                        "9000000000000000000-9223372036854775807:1"}));
}

TEST(Summary, ManySizesGoInAtMostTenBins) {
    std::vector<ResultRow> rows;
    // Gives 31 sizes, the last being 430. Bins of 20 would need twenty groups, bins of 50 need
    // nine.
    for (int64_t nodes = 40; nodes <= 441; nodes += 13)
        rows.push_back(sizedRow(nodes, true, 1.0, 1));
    const Summary summary = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes"));
    // 40..431 over bins of 50: 0-49 ... 400-449.
    ASSERT_EQ(summary.groups.size(), 9u);
    EXPECT_EQ(summary.groups.front().group, "0-49");
    EXPECT_EQ(summary.groups.back().group, "400-449");
}

TEST(Summary, PrintsAsTextMarkdownAndLatex) {
    const std::vector<ResultRow> rows = {sizedRow(47, true, 2.0, 1.5),
                                         sizedRow(76, false, std::nullopt, 2)};
    const Summary summary = summarize(ResultsKind::Solve, rows, parseGroupBy("nodes"));
    // A missing figure prints as a dash, not as 0. The row without a plan has no gap, but its time
    // counts in the last line: (1.5 + 2) / 2 = 1.750.
    EXPECT_EQ(formatSummary(summary, TableFormat::Text),
              "nodes  instances  feasible  mean gap %  worst gap %  mean s  mean s to best\n"
              "47             1         1        2.00         2.00   1.500               -\n"
              "76             1         0           -            -   2.000               -\n"
              "all            2         1        2.00         2.00   1.750               -\n");
    EXPECT_EQ(
        formatSummary(summary, TableFormat::Markdown),
        "| nodes | instances | feasible | mean gap % | worst gap % | mean s | mean s to best |\n"
        "|---|---:|---:|---:|---:|---:|---:|\n"
        "| 47 | 1 | 1 | 2.00 | 2.00 | 1.500 | - |\n"
        "| 76 | 1 | 0 | - | - | 2.000 | - |\n"
        "| **all** | **2** | **1** | **2.00** | **2.00** | **1.750** | **-** |\n");
    // Percent signs are escaped, as LaTeX would otherwise read the rest of the line as a comment.
    EXPECT_EQ(formatSummary(summary, TableFormat::Latex),
              "\\begin{tabular}{lrrrrrr}\n\\toprule\n"
              "nodes & instances & feasible & mean gap \\% & worst gap \\% & mean s & mean s to "
              "best \\\\\n\\midrule\n"
              "47 & 1 & 1 & 2.00 & 2.00 & 1.500 & - \\\\\n"
              "76 & 1 & 0 & - & - & 2.000 & - \\\\\n"
              "\\midrule\n"
              "all & 2 & 1 & 2.00 & 2.00 & 1.750 & - \\\\\n"
              "\\bottomrule\n\\end{tabular}\n");
    const std::string perInstance =
        formatInstanceTable(ResultsKind::Solve, rows, TableFormat::Latex);
    // The underscore of the file name must be escaped too, since LaTeX accepts a bare one only in
    // math mode.
    EXPECT_NE(perInstance.find("c47\\_x.dat & solved"), std::string::npos) << perInstance;
}

TEST(Summary, RefusesGroupingsAndFormatsItDoesNotKnow) {
    // An unknown column, a missing width, a width of zero, one that is no number and a negative
    // one are each refused when the text is parsed, before any row is grouped.
    for (const char* text : {"size", "nodes:", "nodes:0", "nodes:x", "depots:-5", ""})
        EXPECT_THROW(parseGroupBy(text), Error) << text;
    // The word the user types need not be the column's name: "tasks" selects the column
    // task_nodes.
    EXPECT_EQ(parseGroupBy("tasks:5").column, "task_nodes");
    EXPECT_THROW(parseTableFormat("csv"), Error);
}

} // namespace lrp::experiment
