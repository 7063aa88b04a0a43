/*
 * Sets the score rows of an evaluation against the best-known table and prints the outcome.
 * compareWithBestKnown joins the two by instance name, gives each score a verdict and tallies the
 * verdicts. formatComparison then turns that result into a table and a one-line summary, working
 * out the mean gaps itself from the joined rows.
 */
#include "reference/comparison.hpp"

#include "experiment/reference_library.hpp"
#include "problem/gap.hpp"
#include "problem/number_text.hpp"
#include "reference/text_table.hpp"

#include <algorithm>
#include <map>
#include <sstream>

namespace lrp::reference {

namespace {

// Figures are turned into cents before they are compared, so that equality is decided on the
// amounts as printed and not on floating-point remainders.
std::optional<problem::Cents> centsCell(const experiment::ResultRow& row, const char* column) {
    const std::optional<double> value = row.number(column);
    if (!value) return std::nullopt;
    return problem::printedCents(*value);
}

std::string money(const std::optional<problem::Cents>& value) {
    return value ? problem::formatCents(*value) : "";
}

} // namespace

const char* verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::NewBest:
        return "new best-known";
    case Verdict::Equal:
        return "equal";
    case Verdict::Above:
        return "above";
    case Verdict::NoBestKnown:
        return "no best-known yet";
    case Verdict::NotFeasible:
        return "not feasible";
    case Verdict::Missing:
        return "missing";
    case Verdict::Unreadable:
        return "unreadable";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a new verdict.
    return "";
}

Comparison compareWithBestKnown(const std::vector<experiment::ResultRow>& scores,
                                const std::vector<BestKnownRow>& table) {
    // Points into the caller's table, which must outlive the loop. If an instance were listed
    // twice, the later row would be used.
    std::map<std::string, const BestKnownRow*> byInstance;
    for (const BestKnownRow& row : table)
        byInstance[row.instance] = &row;
    Comparison comparison;
    for (const experiment::ResultRow& score : scores) {
        ComparedRow row;
        row.instance = score.text("file");
        row.status = score.text("status");
        row.error = score.text("error");
        const auto known = byInstance.find(row.instance);
        if (known != byInstance.end()) {
            row.bestKnown = known->second->cost;
            row.lowerBound = known->second->lowerBound;
        }
        // Both bounds hold, so the higher one is the tighter: 95.00 in the table and 97.00
        // computed give 97.00. An instance without a table row can still get a bound this way.
        if (const auto computed = centsCell(score, "lower_bound"))
            row.lowerBound = row.lowerBound ? std::max(*row.lowerBound, *computed) : *computed;
        // Only a feasible plan gets a cost. The verdict and both mean gaps test for the cost
        // alone, so an infeasible plan's figure must not be stored here.
        if (score.flag("feasible")) row.cost = centsCell(score, "cost");
        // Without a cost the status decides, and whatever is neither missing nor infeasible ends
        // as Unreadable, including a plan marked feasible whose cost cell is empty.
        if (!row.cost)
            row.verdict = row.status == "missing"      ? Verdict::Missing
                          : row.status == "infeasible" ? Verdict::NotFeasible
                                                       : Verdict::Unreadable;
        else if (!row.bestKnown)
            row.verdict = Verdict::NoBestKnown;
        else if (*row.cost < *row.bestKnown)
            row.verdict = Verdict::NewBest;
        else if (*row.cost == *row.bestKnown)
            row.verdict = Verdict::Equal;
        else
            row.verdict = Verdict::Above;
        // NoBestKnown has no counter, so the tallies can add up to less than the number of rows.
        switch (row.verdict) {
        case Verdict::NewBest:
            ++comparison.newBest;
            break;
        case Verdict::Equal:
            ++comparison.equal;
            break;
        case Verdict::Above:
            ++comparison.above;
            break;
        case Verdict::NoBestKnown:
            break;
        case Verdict::NotFeasible:
            ++comparison.notFeasible;
            break;
        case Verdict::Missing:
            ++comparison.missing;
            break;
        case Verdict::Unreadable:
            ++comparison.unreadable;
            break;
        }
        comparison.rows.push_back(std::move(row));
    }
    comparison.library = experiment::libraryOfRows(scores);
    return comparison;
}

// Unlike the gap to the bound, this one is plainly rounded: a plan one cent above a best-known
// cost of 100000.00 shows 0.00, and only the verdict column tells it from an equal one.
std::string gapToBestText(const ComparedRow& row) {
    if (!row.cost || !row.bestKnown) return "";
    return problem::fixedText(problem::gapPercent(*row.cost, *row.bestKnown), 2);
}

std::string gapToBoundText(const ComparedRow& row) {
    if (!row.cost) return "";
    return shownGap(*row.cost, row.lowerBound);
}

std::string formatComparison(const Comparison& comparison, const std::string& format) {
    TextTable cells;
    cells.header = {"instance",    "cost",           "best-known", "gap to best %",
                    "lower bound", "gap to bound %", "verdict"};
    // The means are built from unrounded gaps, not from the printed cells. Each has its own count,
    // because a feasible plan may have a bound but no best-known cost, or the reverse.
    double bestGaps = 0, boundGaps = 0;
    int withBest = 0, withBound = 0;
    for (const ComparedRow& row : comparison.rows) {
        // An unreadable plan says why, a failed instance by its status.
        std::string verdict = row.verdict == Verdict::Unreadable && row.status != "unreadable"
                                  ? row.status
                                  : verdictText(row.verdict);
        if (!row.error.empty()) verdict += ": " + row.error;
        cells.lines.push_back({row.instance, money(row.cost), money(row.bestKnown),
                               gapToBestText(row), money(row.lowerBound), gapToBoundText(row),
                               verdict});
        if (row.cost && row.bestKnown) {
            bestGaps += problem::gapPercent(*row.cost, *row.bestKnown);
            ++withBest;
        }
        if (row.cost && row.lowerBound) {
            boundGaps += problem::gapPercent(*row.cost, *row.lowerBound);
            ++withBound;
        }
    }
    std::ostringstream out;
    out << formatTextTable(cells, format);
    // In tex output the leading percent sign makes the summary a LaTeX comment. That covers only
    // one line, so no line break may be put in before the final one.
    out << (format == "tex" ? "% " : "") << comparison.rows.size() << " instances"
        << (comparison.library.empty() ? "" : " of " + comparison.library) << ": "
        << comparison.newBest << " new best-known, " << comparison.equal << " equal, "
        << comparison.above << " above, " << comparison.notFeasible << " not feasible";
    if (comparison.missing > 0) out << ", " << comparison.missing << " missing";
    if (comparison.unreadable > 0) out << ", " << comparison.unreadable << " unreadable";
    // A mean is left out when no row contributed to it, which also avoids dividing by zero.
    if (withBest > 0)
        out << "; mean gap to the best-known " << problem::fixedText(bestGaps / withBest, 2)
            << " %";
    if (withBound > 0)
        out << "; mean gap to the bound " << problem::fixedText(boundGaps / withBound, 2) << " %";
    out << '\n';
    return out.str();
}

} // namespace lrp::reference
