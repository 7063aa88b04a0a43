#pragma once
// A set's results at a glance: per group of instances of similar size, how
// many there are, how many have a feasible plan, the mean and worst gap to
// the lower bound, and (for a solver's runs) the mean time spent and the mean
// time to the best plan; plus the same over all. As aligned text, Markdown or
// LaTeX (booktabs).
#include "experiment/result_table.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::experiment {

enum class TableFormat { Text, Markdown, Latex };

// Instances are grouped by one size column: nodes, arcs, depots, tasks
// (task nodes) or sides (required sides); by exact value, or in bins of
// `width` (0: exact values when there are at most 10 of them, else bins of
// 1, 2 or 5 times a power of ten, the narrowest giving at most 10 groups).
struct GroupBy {
    std::string column = "nodes"; // a column of the results
    int64_t width = 0;
};

// "depots", "nodes:50"; throws Error saying what was expected.
GroupBy parseGroupBy(const std::string& text);
// "text", "md", "tex"; throws Error saying what was expected.
TableFormat parseTableFormat(const std::string& text);

struct SummaryLine {
    std::string group;
    int64_t instances = 0;
    int64_t feasible = 0;
    std::optional<double> meanGap; // over the feasible plans
    std::optional<double> worstGap;
    std::optional<double> meanSeconds;     // solve only
    std::optional<double> meanBestSeconds; // solve only
};

struct Summary {
    std::string groupLabel; // the column's heading
    bool withTimes = false;
    std::vector<SummaryLine> groups; // ascending size
    SummaryLine all;
};

Summary summarize(ResultsKind kind, const std::vector<ResultRow>& rows, const GroupBy& groupBy);
std::string formatSummary(const Summary& summary, TableFormat format);

// One line per instance: file, status, cost and its parts, lower bound, gap,
// and for a solver's runs the rounds and seconds.
std::string formatInstanceTable(ResultsKind kind, const std::vector<ResultRow>& rows,
                                TableFormat format);

} // namespace lrp::experiment
