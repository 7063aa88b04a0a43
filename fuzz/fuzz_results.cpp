// The readers of results: any text as results.json, as a results CSV, as
// a JSON solution's "instance" and "run" members, as a reference library's
// best-known table and as the pending change of that table, and as a table of
// published values of a classic set. Only the system's own
// errors may come out, and what each accepts must write back and read again
// to the same.
#include "experiment/recorded_solution.hpp"
#include "experiment/results_file.hpp"
#include "model/errors.hpp"
#include "reference/best_known.hpp"
#include "reference/table_group.hpp"
#include "reference/published_table.hpp"

#include <cstdlib>
#include <string>

namespace {

using namespace lrp::experiment;

void resultsJson(const std::string& text) {
    Results results;
    try {
        results = parseResultsJson(text, "results.json");
    } catch (const lrp::InputOutputError&) {
        return;
    }
    const std::string written = formatResultsJson(results);
    if (parseResultsJson(written, "again").rows != results.rows) std::abort();
    (void)formatRowsCsv(results.kind, results.rows);
}

void resultsCsv(const std::string& text) {
    CsvRows parsed;
    try {
        parsed = parseRowsCsv(text, "results.csv");
    } catch (const lrp::InputOutputError&) {
        return;
    }
    const std::string written = formatRowsCsv(parsed.kind, parsed.rows);
    if (parseRowsCsv(written, "again").rows != parsed.rows) std::abort();
    Results results;
    results.kind = parsed.kind;
    results.rows = parsed.rows;
    // Texts that are not UTF-8 are written with replacement characters.
    (void)parseResultsJson(formatResultsJson(results), "as JSON");
}

void heading(const std::string& text) {
    SolutionHeading read;
    try {
        read = readSolutionHeading(text, "plan.json");
    } catch (const lrp::InputOutputError&) {
        return;
    }
    if (!read.instance || !read.run) return;
    const std::string written = formatRecordedSolution(*read.instance, {}, *read.run);
    const SolutionHeading again = readSolutionHeading(written, "again");
    if (formatRecordedSolution(*again.instance, {}, *again.run) != written) std::abort();
}

void published(const std::string& text) {
    try {
        const lrp::reference::PublishedTable table =
            lrp::reference::parsePublishedTable(text, "prins.csv");
        for (const lrp::reference::PublishedRow& row : table.rows)
            if (row.bestKnown <= 0 || row.instance.find('/') != std::string::npos) std::abort();
    } catch (const lrp::InputOutputError&) {
    }
}

void bestKnown(const std::string& text) {
    std::vector<lrp::reference::BestKnownRow> rows;
    try {
        rows = lrp::reference::parseBestKnown(text, "best-known.csv");
    } catch (const lrp::InputOutputError&) {
        return;
    }
    // The writer takes whatever the reader accepted: it refuses only what
    // the reader would refuse.
    const std::string written = lrp::reference::formatBestKnown(rows);
    if (lrp::reference::parseBestKnown(written, "again") != rows) std::abort();
}

void pendingChange(const std::string& text) {
    using lrp::reference::TableChange;
    TableChange change;
    try {
        change = lrp::reference::parsePendingChange(text, "bk.csv.pending", "bk.csv", "plans");
    } catch (const lrp::InputOutputError&) {
        return;
    }
    const std::string written = lrp::reference::formatPendingChange(change);
    if (lrp::reference::parsePendingChange(written, "again", "bk.csv", "plans") != change)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    resultsJson(text);
    resultsCsv(text);
    heading(text);
    bestKnown(text);
    pendingChange(text);
    published(text);
    return 0;
}
