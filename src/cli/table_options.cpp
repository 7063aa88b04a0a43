/*
 * Declares the table options, checks them and renders result rows as text. The options stay plain
 * strings: checkTableOptions parses them and drops the values, so that a bad one is reported
 * early, and resultTables parses them again when the rows are ready. Both go through the same two
 * helpers and so accept the same input.
 */
#include "cli/table_options.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <CLI/CLI.hpp>

namespace lrp::cli {

namespace {

// The parser's Error does not say which option was wrong, so it is rethrown as an ArgumentError
// that names --table.
experiment::TableFormat formatOf(const TableOptions& options) {
    try {
        return experiment::parseTableFormat(options.format);
    } catch (const Error& error) {
        throw ArgumentError("--table", englishText(error));
    }
}

experiment::GroupBy groupByOf(const TableOptions& options) {
    try {
        return experiment::parseGroupBy(options.groupBy);
    } catch (const Error& error) {
        throw ArgumentError("--group-by", englishText(error));
    }
}

} // namespace

// The library stores the parsed values through references to `options`, which must therefore
// outlive the parsing of the command line.
void addTableOptions(CLI::App& command, TableOptions& options) {
    command.add_option("--table", options.format,
                       "How the tables are printed: text (default), md (Markdown) or tex "
                       "(LaTeX, booktabs)");
    command.add_option("--group-by", options.groupBy,
                       "The size the summary groups instances by: nodes (default), arcs, depots, "
                       "tasks or sides, with :WIDTH for bins of that width (nodes:50)");
    command.add_flag("--per-instance", options.perInstance,
                     "Print one line per instance before the summary");
}

void checkTableOptions(const TableOptions& options) {
    formatOf(options);
    groupByOf(options);
}

std::string resultTables(const TableOptions& options, experiment::ResultsKind kind,
                         const std::vector<experiment::ResultRow>& rows) {
    const experiment::TableFormat format = formatOf(options);
    std::string text;
    // The instance table comes first, with an added newline before the summary.
    if (options.perInstance) text += experiment::formatInstanceTable(kind, rows, format) + "\n";
    return text +
           experiment::formatSummary(experiment::summarize(kind, rows, groupByOf(options)), format);
}

} // namespace lrp::cli
