#pragma once
// Plans of a classic benchmark set held against the published best-known
// costs: each plan checked by the checker on its instance file, its gap to
// the published value, and whether that value is a proven optimum.
#include "reference/published_table.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lrp::reference {

enum class PublishedVerdict {
    Reached,     // as cheap as the published value
    Above,       // dearer
    Below,       // cheaper: a proven optimum cannot be, so the cost convention is suspect
    NotFeasible, // infeasible, or the plan or its instance missing or unreadable
};

struct PublishedComparedRow {
    PublishedRow published;
    std::optional<problem::Cents> cost; // feasible plans only
    PublishedVerdict verdict = PublishedVerdict::NotFeasible;
    std::string why; // NotFeasible: "infeasible", "no plan", or the reading error
};

struct PublishedComparison {
    std::vector<PublishedComparedRow> rows;
    int reached = 0, above = 0, below = 0, notFeasible = 0;
};

// For each row of `table`: the instance `instancesFolder/<instance>` (read as
// a classic benchmark file) and its plan `plansFolder/<stem>.json`, or else
// `<stem>.txt`. Files are refused when they are links or no regular files,
// an instance file whose SHA-256 is not the table's too.
PublishedComparison compareWithPublished(const PublishedTable& table,
                                         const std::string& instancesFolder,
                                         const std::string& plansFolder);

// "text", "md" or "tex": one line per instance (proven optima marked), then
// the counts and the mean gap over the feasible plans.
std::string formatPublishedComparison(const PublishedComparison& comparison,
                                      const std::string& format);

} // namespace lrp::reference
