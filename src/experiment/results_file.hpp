#pragma once
// results.json and results.csv: the rows of a set's results and, in the
// JSON, what made them (program version, command line, the solver's
// settings for `solve`, the parts of a merge).
//
//   {"format": "lrpcity-results", "format_version": 1, "kind": "solve",
//    "program_version": ..., "command_line": ..., "settings": {...},
//    "merged_from": [...], "rows": [{...}, ...]}       (one row per line)
#include "experiment/result_table.hpp"
#include "experiment/run_record.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::experiment {

// A results file larger than this is refused rather than held in memory.
inline constexpr uint64_t kMaxResultsBytes = uint64_t{1} << 30;

inline constexpr const char* kResultsJson = "results.json";
inline constexpr const char* kResultsCsv = "results.csv";
inline constexpr int kResultsFormatVersion = 1;

struct ResultsOrigin {
    std::string programVersion;
    std::string commandLine;
    int64_t rows = 0;
    bool operator==(const ResultsOrigin&) const = default;
};

struct Results {
    ResultsKind kind = ResultsKind::Solve;
    std::string programVersion;
    std::string commandLine;
    std::optional<RunSettings> settings; // the solver's, for `solve` results
    std::vector<ResultsOrigin> mergedFrom;
    std::vector<ResultRow> rows;
};

std::string formatResultsJson(const Results& results);

// Throws InputOutputError starting with `source`, naming the entry and what
// was expected.
Results parseResultsJson(const std::string& text, const std::string& source);

// A results.json or results.csv file, or a folder holding results.json
// (reached without following a link). From CSV only the rows are known.
// Throws InputOutputError naming the file.
Results readResults(const std::string& path);

// The file readResults reads for `path`.
std::string resultsFileOf(const std::string& path);

// results.json and results.csv into `folder` (which must exist), each
// replaced whole. Throws InputOutputError naming the file.
void writeResults(const Results& results, const std::string& folder);

} // namespace lrp::experiment
