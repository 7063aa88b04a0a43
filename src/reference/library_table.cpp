/*
 * Prints the best-known table for readers, followed by how close its plans are to their lower
 * bounds. One pass over the rows fills the table lines and collects the gaps. Library instances
 * without a row are listed after them, and the closing lines give the mean, median and largest gap
 * and say whether the goal is missed.
 */
#include "reference/library_table.hpp"

#include "problem/gap.hpp"
#include "problem/number_text.hpp"
#include "reference/text_table.hpp"

#include <algorithm>
#include <sstream>

namespace lrp::reference {

namespace {

// The summary's wording spells out 3 % and 1 % as literal text, so a change to either limit must
// be made there as well.
constexpr double kTargetGap = 3.0;     // the most any instance's gap should be
constexpr double kTargetMeanGap = 1.0; // the most their mean should be

// The row must have a lower bound; the caller skips rows without one first.
double gapOf(const BestKnownRow& row) {
    return problem::gapPercent(row.cost, *row.lowerBound);
}

// The middle value, or the mean of the two middle ones for an even count.
double medianOf(std::vector<double> values) {
    // Sorts its own copy, so the caller's order is kept. The values must not be empty, or half - 1
    // would wrap around. For 0.5, 1, 2 and 4 the result is 1.5.
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

} // namespace

std::string formatLibraryTable(const std::vector<BestKnownRow>& rows, const std::string& format,
                               const std::vector<std::string>& library) {
    TextTable table;
    table.header = {"instance", "nodes",      "depots",      "task nodes", "required sides",
                    "routes",   "best-known", "lower bound", "gap %",      "CPU s"};
    std::vector<double> gaps;
    std::vector<std::string> above;
    int optimal = 0;
    std::vector<std::string> unplanned;
    for (const std::string& name : library)
        if (std::none_of(rows.begin(), rows.end(),
                         [&](const BestKnownRow& row) { return row.instance == name; }))
            unplanned.push_back(name);
    for (const BestKnownRow& row : rows) {
        table.lines.push_back({row.instance, std::to_string(row.nodes), std::to_string(row.depots),
                               std::to_string(row.taskNodes), std::to_string(row.requiredSides),
                               std::to_string(row.routes), problem::formatCents(row.cost),
                               row.lowerBound ? problem::formatCents(*row.lowerBound) : "",
                               shownGap(row.cost, row.lowerBound),
                               row.cpuSeconds ? problem::fixedText(*row.cpuSeconds, 1) : ""});
        // A row without a bound is still printed, but takes no part in the gaps or the optimal
        // count.
        if (!row.lowerBound) continue;
        optimal += row.provenOptimal() ? 1 : 0;
        gaps.push_back(gapOf(row));
        if (gaps.back() > kTargetGap) above.push_back(row.instance);
    }
    // The cells must line up with the ten header columns; the seventh, best-known, carries the
    // note.
    for (const std::string& name : unplanned)
        table.lines.push_back({name, "", "", "", "", "", "no feasible plan known", "", "", ""});
    std::ostringstream out;
    out << formatTextTable(table, format);
    const std::string comment = format == "tex" ? "% " : "";
    if (!unplanned.empty())
        out << '\n'
            << comment << "Without a feasible plan known yet: " << unplanned.size() << " of the "
            << library.size() << " instances\n";
    // The mean, the median and the largest gap all need at least one value.
    if (gaps.empty()) return out.str();
    double sum = 0;
    for (const double gap : gaps)
        sum += gap;
    const double mean = sum / static_cast<double>(gaps.size());
    const auto within = [&](double limit) {
        return std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g <= limit; });
    };
    // The plan count covers all rows, while the gap figures cover only those with a bound.
    out << '\n'
        << comment << rows.size() << " best-known plans; gap to the lower bound: mean "
        << problem::fixedText(mean, 2) << " %, median " << problem::fixedText(medianOf(gaps), 2)
        << " %, largest " << problem::fixedText(*std::max_element(gaps.begin(), gaps.end()), 2)
        << " %; " << optimal << " proven optimal, " << within(1.0) << " within 1 %, "
        << within(kTargetGap) << " within 3 %\n";
    // Either limit can fail alone: gaps of 1 and 2 average 1.5, so the note appears without a list
    // of instances. The unrounded mean is tested, so 1.004 prints as 1.00 and still misses the
    // goal.
    if (mean > kTargetMeanGap || !above.empty()) {
        out << comment
            << "Not yet at the library's goal (every gap at most 3 %, their mean at most 1 %)";
        if (!above.empty()) {
            out << "; above 3 %:";
            for (const std::string& name : above)
                out << ' ' << name;
        }
        out << '\n';
    }
    return out.str();
}

} // namespace lrp::reference
