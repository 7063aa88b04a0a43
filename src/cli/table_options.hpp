#pragma once
// The options of the commands that print a set's results as tables
// (solve and evaluate on a set folder, results table): the format, the size
// column the summary groups by, and whether one line per instance comes
// first.
#include "experiment/result_table.hpp"
#include "experiment/summary.hpp"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lrp::cli {

struct TableOptions {
    std::string format = "text";
    std::string groupBy = "nodes";
    bool perInstance = false;
};

void addTableOptions(CLI::App& command, TableOptions& options);

// The tables as text; ArgumentError naming --table or --group-by when
// either is not understood.
std::string resultTables(const TableOptions& options, experiment::ResultsKind kind,
                         const std::vector<experiment::ResultRow>& rows);

// Throws ArgumentError naming --table or --group-by; call before any work.
void checkTableOptions(const TableOptions& options);

} // namespace lrp::cli
