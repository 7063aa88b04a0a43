/*
 * Holds a folder of plans against published costs and sets the outcome out as a table.
 * compareWithPublished sends each table row through compared(), which finds the plan, makes sure
 * the instance file has the digest the row names, lets the checker cost the plan and turns that
 * cost into a verdict. A plan stopped by an Error on the way becomes a row with a reason, and the
 * rows after it are still compared. formatPublishedComparison works from the collected rows and
 * counts alone and reads no files.
 */
#include "reference/published_comparison.hpp"

#include "evaluate/solution_check.hpp"
#include "evaluate/solution_reading.hpp"
#include "problem/number_text.hpp"
#include "files/file_names.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/gap.hpp"
#include "reference/text_table.hpp"
#include "sets/set_files.hpp"
#include "source/instance_source.hpp"

#include <filesystem>
#include <sstream>

namespace lrp::reference {
namespace {

// Looks at the name itself without following a link, so a dangling link counts as present and goes
// on to the file checks in compared() rather than being reported as "no plan". A status that
// cannot be determined counts as present too: only a definite not-found is absence.
bool present(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

// The plan's JSON when there is one, else its route text; empty when neither.
std::string planPath(const std::string& plansFolder, const std::string& instance) {
    const std::string stem = stripExtension(instance);
    // The order decides: once the .json is there the .txt is not tried, even if the JSON later
    // proves unreadable.
    for (const char* extension : {".json", ".txt"}) {
        const std::string path = sets::pathInFolder(plansFolder, stem + extension);
        if (present(path)) return path;
    }
    return "";
}

PublishedComparedRow compared(const PublishedRow& row, const std::string& instancesFolder,
                              const std::string& plansFolder) {
    // Starts as NotFeasible without a cost, so the early returns below have only the reason to
    // fill in.
    PublishedComparedRow out{row, std::nullopt, PublishedVerdict::NotFeasible, ""};
    const std::string plan = planPath(plansFolder, row.instance);
    if (plan.empty()) {
        out.why = "no plan";
        return out;
    }
    try {
        const std::string instancePath = sets::pathInFolder(instancesFolder, row.instance);
        sets::checkFolderFile(instancePath);
        sets::checkFolderFile(plan);
        // The published value is that of the published file, not of one
        // that took its name.
        if (sets::digestFile(instancePath, 0, sets::Links::Refuse).sha256 != row.sha256) {
            out.why = "not the published file (its SHA-256 differs from the table's)";
            return out;
        }
        const source::SourceInstance instance =
            source::loadSource(instancePath, {source::InstanceFormat::Classic});
        const evaluate::Evaluation evaluation =
            evaluate::checkReadSolution(instance.problem, evaluate::readSolution(plan)).evaluation;
        if (!evaluation.feasible()) {
            out.why = "infeasible";
            return out;
        }
        // Set as the last step of the try block, so a row has a cost exactly when its plan passed
        // the checker; the verdict below dereferences it on that ground.
        out.cost = evaluation.cost.total();
    } catch (const Error& error) {
        out.why = placedEnglishText(error);
        return out;
    }
    // Both sides are counted in hundredths, so equality is exact: against a published 50000, a
    // plan of 50000 is Reached, 50001 is Above and 49999 is Below.
    out.verdict = *out.cost == row.bestKnown  ? PublishedVerdict::Reached
                  : *out.cost > row.bestKnown ? PublishedVerdict::Above
                                              : PublishedVerdict::Below;
    return out;
}

// For NotFeasible the pointer leads into row.why, so it holds only while the row lives unchanged.
const char* verdictText(const PublishedComparedRow& row) {
    switch (row.verdict) {
    case PublishedVerdict::Reached:
        return row.published.provenOptimal ? "optimal" : "reached";
    case PublishedVerdict::Above:
        return "above";
    case PublishedVerdict::Below:
        return row.published.provenOptimal ? "below a proven optimum: check the cost convention"
                                           : "new best-known";
    case PublishedVerdict::NotFeasible:
        break;
    }
    return row.why.c_str();
}

} // namespace

PublishedComparison compareWithPublished(const PublishedTable& table,
                                         const std::string& instancesFolder,
                                         const std::string& plansFolder) {
    PublishedComparison comparison;
    for (const PublishedRow& row : table.rows) {
        comparison.rows.push_back(compared(row, instancesFolder, plansFolder));
        // Each row raises one counter, so the four add up to the number of rows that the summary
        // line prints.
        switch (comparison.rows.back().verdict) {
        case PublishedVerdict::Reached:
            ++comparison.reached;
            break;
        case PublishedVerdict::Above:
            ++comparison.above;
            break;
        case PublishedVerdict::Below:
            ++comparison.below;
            break;
        case PublishedVerdict::NotFeasible:
            ++comparison.notFeasible;
            break;
        }
    }
    return comparison;
}

std::string formatPublishedComparison(const PublishedComparison& comparison,
                                      const std::string& format) {
    TextTable cells;
    cells.header = {"instance", "cost", "published", "proven optimal", "gap %", "verdict"};
    double gaps = 0;
    int feasible = 0;
    for (const PublishedComparedRow& row : comparison.rows) {
        std::string cost, gap;
        // A row without a cost keeps empty cost and gap cells and stays out of the mean.
        if (row.cost) {
            const double percent = problem::gapPercent(*row.cost, row.published.bestKnown);
            cost = problem::formatCents(*row.cost);
            gap = problem::fixedText(percent, 2);
            gaps += percent;
            ++feasible;
        }
        cells.lines.push_back({row.published.instance, cost,
                               problem::formatCents(row.published.bestKnown),
                               row.published.provenOptimal ? "yes" : "", gap, verdictText(row)});
    }
    std::ostringstream out;
    out << formatTextTable(cells, format);
    // In tex the summary line starts with the LaTeX comment mark, so it stays in the source
    // without being typeset.
    out << (format == "tex" ? "% " : "") << comparison.rows.size()
        << " instances: " << comparison.reached << " reached, " << comparison.above << " above, "
        << comparison.below << " below, " << comparison.notFeasible << " not feasible";
    if (feasible > 0)
        out << "; mean gap to the published values " << problem::fixedText(gaps / feasible, 2)
            << " %";
    out << '\n';
    return out.str();
}

} // namespace lrp::reference
