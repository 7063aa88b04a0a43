#pragma once
// Plans scored against a reference library, side by side with its
// best-known table: each instance's gap to the best-known cost and to the
// lower bound, and whether the plan is a new best-known.
#include "experiment/result_table.hpp"
#include "reference/best_known.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lrp::reference {

enum class Verdict {
    NewBest,     // cheaper than the best-known by a cent or more
    Equal,       // as cheap as the best-known
    Above,       // dearer than the best-known
    NoBestKnown, // feasible, and the table has no row for its instance
    NotFeasible, // infeasible by the checker
    Missing,     // no plan given for the instance
    Unreadable,  // the plan or its instance could not be read (the reason shown)
};

const char* verdictText(Verdict verdict);

struct ComparedRow {
    std::string instance;
    std::string status; // the evaluation's: feasible, infeasible, missing, ...
    std::string error;  // why the plan or its instance could not be read
    std::optional<problem::Cents> cost;
    std::optional<problem::Cents> bestKnown;
    // The higher of the table's bound and the one the evaluation computed.
    std::optional<problem::Cents> lowerBound;
    Verdict verdict = Verdict::NotFeasible;
};

struct Comparison {
    std::vector<ComparedRow> rows;
    int newBest = 0;
    int equal = 0;
    int above = 0;
    int notFeasible = 0;
    int missing = 0;
    int unreadable = 0;
    // "lrpcity-ref 1" when the plans scored are the library's (its
    // instances, all of them), for the summary line to name it; else empty.
    std::string library;
};

// `scores` are the rows of `evaluate` on the library (ResultsKind::Evaluate).
Comparison compareWithBestKnown(const std::vector<experiment::ResultRow>& scores,
                                const std::vector<BestKnownRow>& table);

// In percent, two decimals; empty when either figure is missing. The gap to
// the bound shows "optimal" only when the bound proves it (shownGap).
std::string gapToBestText(const ComparedRow& row);
std::string gapToBoundText(const ComparedRow& row);

// "text", "md" or "tex": one line per instance, then the counts and the
// mean gaps over the feasible plans.
std::string formatComparison(const Comparison& comparison, const std::string& format);

} // namespace lrp::reference
