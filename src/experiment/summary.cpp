/*
 * Turns result rows into two kinds of table, a summary by size group and a list with one row per
 * instance, and renders either as text, Markdown or LaTeX. summarize collects the rows into one
 * accumulator per group and one over all, and formatSummary lays out the Summary it returns;
 * formatInstanceTable works from the rows directly. Both build a Table of finished strings and
 * hand it to formatTable, so alignment and escaping are left to the three renderers.
 */
#include "experiment/summary.hpp"

#include "problem/number_text.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

namespace lrp::experiment {

namespace {

// Limits automatic grouping only: a width given by the caller may yield more groups than this.
constexpr std::size_t kMostGroups = 10;

struct SizeColumn {
    const char* option; // as --group-by names it
    const char* column; // in the results
    const char* label;  // the table's heading
};

// parseGroupBy matches the option and stores the column; sizeColumn matches that column to find
// the label. So "tasks" is read from task_nodes and headed "task nodes".
constexpr SizeColumn kSizeColumns[] = {
    {"nodes", "nodes", "nodes"},
    {"arcs", "arcs", "arcs"},
    {"depots", "depots", "depots"},
    {"tasks", "task_nodes", "task nodes"},
    {"sides", "required_sides", "required sides"},
};

const SizeColumn& sizeColumn(const std::string& column) {
    for (const SizeColumn& size : kSizeColumns)
        if (column == size.column) return size;
    // An unknown column gets the label of the first entry, nodes. Columns set by parseGroupBy come
    // from the same table and so are found above.
    return kSizeColumns[0];
}

// A table as rows of cells; the last row is the total, set apart.
struct Table {
    // The renderers index by column without a check, so numeric needs one entry per heading and no
    // row may have more cells than there are headings.
    std::vector<std::string> headings;
    std::vector<bool> numeric; // right-aligned
    std::vector<std::vector<std::string>> rows;
    bool totalLast = false;
};

// Backslash, tilde and caret need a command of their own, because a backslash before them means a
// line break or an accent in LaTeX. The others take a plain backslash: "gap %" becomes "gap \%",
// where a bare percent sign would comment out the rest of the line, row end included.
std::string latexEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '_':
        case '%':
        case '&':
        case '#':
        case '$':
        case '{':
        case '}':
            out += '\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A bare bar would end the cell early, and a bare backslash could escape the character after it.
std::string markdownEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Measures each column over the headings and all rows first, since no line can be padded before
// the widest cell is known. Widths count bytes, and totalLast has no effect here.
std::string formatText(const Table& table) {
    std::vector<std::size_t> widths;
    for (const std::string& heading : table.headings)
        widths.push_back(heading.size());
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(widths[c] - cells[c].size(), ' ');
            if (c) out += "  ";
            // Numbers are padded on the left, other cells on the right; a left-aligned cell in the
            // last column gets no padding, which would only be trailing blanks.
            out += table.numeric[c] ? pad + cells[c] : cells[c] + (c + 1 < cells.size() ? pad : "");
        }
        return out + '\n';
    };
    std::string out = line(table.headings);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        out += line(table.rows[r]);
    return out;
}

std::string formatMarkdown(const Table& table) {
    std::string out = "|";
    for (const std::string& heading : table.headings) {
        out += ' ';
        out += markdownEscaped(heading);
        out += " |";
    }
    out += "\n|";
    for (bool numeric : table.numeric)
        out += numeric ? "---:|" : "---|";
    out += '\n';
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool total = table.totalLast && r + 1 == table.rows.size();
        out += "|";
        // The total in bold.
        const std::string mark = total ? "**" : "";
        for (const std::string& cell : table.rows[r]) {
            out += ' ';
            out += mark;
            out += markdownEscaped(cell);
            out += mark;
            out += " |";
        }
        out += '\n';
    }
    return out;
}

std::string formatLatex(const Table& table) {
    std::string columns;
    for (bool numeric : table.numeric)
        columns += numeric ? 'r' : 'l';
    std::string out = "\\begin{tabular}{" + columns + "}\n\\toprule\n";
    auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += c ? " & " : "";
            text += latexEscaped(cells[c]);
        }
        return text + " \\\\\n";
    };
    out += line(table.headings) + "\\midrule\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // The extra rule separates the total from the groups; with totalLast unset, as for the
        // instance table, no row gets one.
        if (table.totalLast && r + 1 == table.rows.size()) out += "\\midrule\n";
        out += line(table.rows[r]);
    }
    return out + "\\bottomrule\n\\end{tabular}\n";
}

std::string formatTable(const Table& table, TableFormat format) {
    switch (format) {
    case TableFormat::Markdown:
        return formatMarkdown(table);
    case TableFormat::Latex:
        return formatLatex(table);
    case TableFormat::Text:
        break;
    }
    return formatText(table);
}

std::string optionalText(const std::optional<double>& value, int decimals) {
    return value ? problem::fixedText(*value, decimals) : "-";
}

// The narrowest of 1, 2, 5, 10, 20, 50... giving at most kMostGroups bins.
int64_t automaticWidth(int64_t low, int64_t high) {
    // Needs 0 <= low <= high. For 12 to 230, width 20 gives 11 - 0 = 11 and is too narrow, while
    // 50 gives 4 - 0 = 4, so the bins run from 0-49 to 200-249. The search ends before scale can
    // overflow: at a width of 10^18 even the largest int64_t divides to 9.
    for (int64_t scale = 1;; scale *= 10)
        for (int64_t step : {1, 2, 5}) {
            const int64_t width = step * scale;
            // Compared without the + 1 of the count, which would overflow.
            if (high / width - low / width < static_cast<int64_t>(kMostGroups)) return width;
        }
}

// Sums in extended precision: two gaps of 1e308 have a finite mean.
struct Accumulator {
    SummaryLine line;
    long double gapSum = 0;
    // Each sum has its own count, because a row may lack a value; dividing by line.instances would
    // count the missing ones as zero.
    int64_t gaps = 0;
    long double secondsSum = 0;
    int64_t timed = 0;
    long double bestSum = 0;
    int64_t bestTimed = 0;

    void add(const ResultRow& row, bool withTimes) {
        ++line.instances;
        // Gaps of plans that are not feasible are left out of both the mean and the worst; the
        // times below are taken from these rows as well.
        if (row.flag("feasible")) {
            ++line.feasible;
            if (const auto gap = row.number("gap_percent")) {
                gapSum += *gap;
                ++gaps;
                // The first gap is compared with itself, so a negative one is kept rather than
                // losing to an assumed zero.
                line.worstGap = std::max(line.worstGap.value_or(*gap), *gap);
            }
        }
        if (!withTimes) return;
        if (const auto seconds = row.number("wall_seconds")) {
            secondsSum += *seconds;
            ++timed;
        }
        if (const auto best = row.number("best_seconds")) {
            bestSum += *best;
            ++bestTimed;
        }
    }

    // Works on a copy and leaves a mean empty when nothing was counted, which avoids dividing by
    // zero and is later shown as "-".
    SummaryLine finished() const {
        SummaryLine out = line;
        if (gaps) out.meanGap = static_cast<double>(gapSum / static_cast<long double>(gaps));
        if (timed)
            out.meanSeconds = static_cast<double>(secondsSum / static_cast<long double>(timed));
        if (bestTimed)
            out.meanBestSeconds =
                static_cast<double>(bestSum / static_cast<long double>(bestTimed));
        return out;
    }
};

} // namespace

GroupBy parseGroupBy(const std::string& text) {
    // Without a colon, find gives npos and substr takes the whole text, so "nodes" is the name and
    // the width stays 0, meaning automatic.
    const std::size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    GroupBy groupBy;
    bool known = false;
    for (const SizeColumn& size : kSizeColumns)
        if (name == size.option) {
            groupBy.column = size.column;
            known = true;
        }
    if (colon != std::string::npos) {
        const std::string width = text.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(width.data(), width.data() + width.size(), groupBy.width);
        // The whole remainder must be a number: "nodes:" and "nodes:5x" are refused, as is a width
        // too large for int64_t. An explicit 0 is refused too, since 0 stands for automatic.
        if (error != std::errc() || end != width.data() + width.size() || groupBy.width < 1)
            known = false;
    }
    if (!known)
        throw Error("expected nodes, arcs, depots, tasks or sides, optionally followed by "
                    ":WIDTH (a whole number from 1), such as nodes:50; got '" +
                    text + "'");
    return groupBy;
}

TableFormat parseTableFormat(const std::string& text) {
    if (text == "text") return TableFormat::Text;
    if (text == "md") return TableFormat::Markdown;
    if (text == "tex") return TableFormat::Latex;
    throw Error("expected text, md or tex, got '" + text + "'");
}

// Goes over the rows twice: the first pass gathers the distinct sizes, because an automatic width
// depends on the smallest and largest, and the second assigns each row to its group.
Summary summarize(ResultsKind kind, const std::vector<ResultRow>& rows, const GroupBy& groupBy) {
    Summary summary;
    summary.groupLabel = sizeColumn(groupBy.column).label;
    summary.withTimes = kind == ResultsKind::Solve;
    // The sizes as the whole numbers they are: through a double, 2^63 - 1
    // would become 2^63, which no int64_t holds.
    auto sizeOf = [&groupBy](const ResultRow& row) -> std::optional<int64_t> {
        if (const auto* whole = std::get_if<int64_t>(&row.at(groupBy.column))) return *whole;
        return std::nullopt;
    };
    std::set<int64_t> values;
    for (const ResultRow& row : rows)
        if (const auto value = sizeOf(row)) values.insert(*value);
    int64_t width = groupBy.width;
    // With at most kMostGroups distinct sizes the width stays 0 and each size is its own group.
    // The set is ordered, so its ends are the smallest and largest size.
    if (width == 0 && values.size() > kMostGroups)
        width = automaticWidth(*values.begin(), *values.rbegin());
    std::map<int64_t, Accumulator> groups; // by the group's first value
    Accumulator all;
    for (const ResultRow& row : rows) {
        // Added before the size is looked at, so a row without a whole-number size still counts in
        // the total, and the groups may sum to less than it.
        all.add(row, summary.withTimes);
        const auto value = sizeOf(row);
        if (!value) continue;
        const int64_t v = *value; // 0 or more: the readers refuse negative sizes
        // Rounds down to a multiple of the width: with width 50, size 120 falls in the group
        // starting at 100, labelled "100-149".
        const int64_t first = width > 0 ? v / width * width : v;
        Accumulator& group = groups[first];
        if (group.line.group.empty()) {
            constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
            // The test is arranged so that first + width - 1 is computed only when it fits; a top
            // bin reaching past the largest int64_t is labelled as ending there.
            const int64_t last =
                width > 1 && first <= kLargest - (width - 1) ? first + width - 1 : kLargest;
            group.line.group = width > 1 ? std::to_string(first) + "-" + std::to_string(last)
                                         : std::to_string(first);
        }
        group.add(row, summary.withTimes);
    }
    // The map is keyed by the number, not the label, so 50-99 comes before 100-149.
    for (const auto& [first, group] : groups)
        summary.groups.push_back(group.finished());
    summary.all = all.finished();
    summary.all.group = "all";
    return summary;
}

std::string formatSummary(const Summary& summary, TableFormat format) {
    Table table;
    table.headings = {summary.groupLabel, "instances", "feasible", "mean gap %", "worst gap %"};
    if (summary.withTimes) {
        table.headings.push_back("mean s");
        table.headings.push_back("mean s to best");
    }
    table.numeric.assign(table.headings.size(), true);
    table.numeric[0] = false;
    table.totalLast = true;
    auto add = [&](const SummaryLine& line) {
        // The cells must follow the order of the headings above, with the two times added under
        // the same condition.
        std::vector<std::string> cells = {
            line.group, std::to_string(line.instances), std::to_string(line.feasible),
            optionalText(line.meanGap, 2), optionalText(line.worstGap, 2)};
        if (summary.withTimes) {
            cells.push_back(optionalText(line.meanSeconds, 3));
            cells.push_back(optionalText(line.meanBestSeconds, 3));
        }
        table.rows.push_back(std::move(cells));
    };
    for (const SummaryLine& line : summary.groups)
        add(line);
    // Must be added last, because totalLast makes the renderers treat the final row as the total.
    add(summary.all);
    return formatTable(table, format);
}

std::string formatInstanceTable(ResultsKind kind, const std::vector<ResultRow>& rows,
                                TableFormat format) {
    Table table;
    table.headings = {"instance", "status", "cost",        "opening", "vehicles",
                      "routes",   "length", "lower bound", "gap %"};
    if (kind == ResultsKind::Solve) {
        table.headings.push_back("rounds");
        table.headings.push_back("s");
    }
    table.numeric.assign(table.headings.size(), true);
    table.numeric[0] = table.numeric[1] = false;
    const std::vector<Column>& columns = columnsOf(kind);
    // Looks up the column's type, which cellText needs to write the value. An empty value, or a
    // name this kind of results does not have, shows as "-".
    auto cell = [&](const ResultRow& row, const std::string& name) {
        for (const Column& column : columns)
            if (name == column.name) {
                const std::string text = cellText(row.at(name), column.type);
                return text.empty() ? std::string("-") : text;
            }
        return std::string("-");
    };
    for (const ResultRow& row : rows) {
        std::vector<std::string> cells = {row.text("file"), row.text("status")};
        // Same order as the headings from "cost" to "gap %"; nothing checks that the two lists
        // agree.
        for (const char* name : {"cost", "opening_cost", "vehicle_cost", "routes", "length",
                                 "lower_bound", "gap_percent"})
            cells.push_back(cell(row, name));
        if (kind == ResultsKind::Solve) {
            cells.push_back(cell(row, "rounds"));
            cells.push_back(cell(row, "wall_seconds"));
        }
        table.rows.push_back(std::move(cells));
    }
    return formatTable(table, format);
}

} // namespace lrp::experiment
