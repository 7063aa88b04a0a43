/*
 * Combines the results of several parts into one and compares two results row by row. Merging
 * parses each part's JSON, holds the later parts to the kind and settings of the first, and keeps
 * one row per instance file; a separate step writes the outcome under a folder lock. Merging and
 * comparing both match rows by their "file" column and leave it to differingColumns to say what
 * differs. A conflict between parts is thrown at once, while a comparison collects its findings as
 * lines of text.
 */
#include "experiment/results_merge.hpp"

#include "experiment/reference_library.hpp"
#include "experiment/results_file.hpp"
#include "model/errors.hpp"
#include "sets/set_files.hpp"

#include <filesystem>
#include <map>

namespace lrp::experiment {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? "" : ", ";
        text += name;
    }
    return text;
}

// The overload with an error code does not throw: a path that is missing or cannot be examined
// counts as a file and is returned unchanged, left to the step that reads it.
std::string sourceOf(const std::string& input) {
    std::error_code error;
    return std::filesystem::is_directory(input, error) ? sets::pathInFolder(input, kResultsJson)
                                                       : input;
}

} // namespace

Results mergeResults(const std::vector<std::string>& inputs, const std::string& programVersion,
                     const std::string& commandLine) {
    Results merged;
    merged.programVersion = programVersion;
    merged.commandLine = commandLine;
    // Holds the index of a row, not a pointer to it, because merged.rows may move its rows when it
    // grows.
    std::map<std::string, std::pair<std::size_t, std::string>> seen; // file -> row, part
    for (std::size_t p = 0; p < inputs.size(); ++p) {
        const std::string source = sourceOf(inputs[p]);
        if (source.ends_with(".csv"))
            throw InputOutputError(source + ": parts are merged from results.json, which says "
                                            "what made them");
        Results part = parseResultsJson(sets::readWholeFile(source, kMaxResultsBytes), source);
        // Settings are compared as optionals: two parts without any agree, while one with and one
        // without are refused.
        if (p == 0) {
            merged.kind = part.kind;
            merged.settings = part.settings;
        } else if (part.kind != merged.kind) {
            throw InputOutputError(source + ": results of " + kindName(part.kind) + ", not of " +
                                   kindName(merged.kind) + " as " + sourceOf(inputs[0]));
        } else if (!(part.settings == merged.settings)) {
            throw InputOutputError(source + ": made with other settings than " +
                                   sourceOf(inputs[0]));
        }
        // Counts the rows a part brought before duplicates are dropped: parts of 3 and 2 rows that
        // share one file are recorded as 3 and 2, though 4 rows remain.
        merged.mergedFrom.push_back(
            {part.programVersion, part.commandLine, static_cast<int64_t>(part.rows.size())});
        for (ResultRow& row : part.rows) {
            const std::string file = row.text("file");
            const auto found = seen.find(file);
            if (found == seen.end()) {
                seen.emplace(file, std::make_pair(merged.rows.size(), source));
                merged.rows.push_back(std::move(row));
                continue;
            }
            const std::vector<std::string> differ =
                differingColumns(merged.rows[found->second.first], row);
            if (!differ.empty())
                throw InputOutputError(source + ": " + file + " differs from its row in " +
                                       found->second.second + " (" + joined(differ) + ")");
        }
    }
    // The parts of a library's run are not the library; together they may be.
    markLibrary(merged.rows);
    return merged;
}

void writeMergedResults(const Results& results, const std::string& folder, bool replace) {
    // Locked as a solving run locks it; what a killed merge left goes.
    sets::SetFolder out(folder, true);
    out.lock();
    out.removeStaleTemporaries();
    // Both names are checked before either file is removed, so a refusal over results.csv leaves
    // results.json in place.
    for (const char* name : {kResultsJson, kResultsCsv}) {
        if (out.contains(name) && !replace)
            throw InputOutputError(out.pathOf(name) +
                                   ": exists already; not replaced without --force");
        out.checkReplaceable(name);
    }
    // The old pair goes first and the new record is put in place last, so
    // that a run killed half-way never leaves a table beside another record.
    for (const char* name : {kResultsJson, kResultsCsv})
        out.remove(name);
    writeResults(results, folder);
}

std::vector<std::string> compareResults(const Results& a, const Results& b,
                                        const std::string& nameA, const std::string& nameB) {
    std::vector<std::string> differences;
    if (a.kind != b.kind) {
        // Results of different kinds are not compared any further; this is then the only line
        // returned.
        differences.push_back(nameA + " holds results of " + kindName(a.kind) + ", " + nameB +
                              " of " + kindName(b.kind));
        return differences;
    }
    // Settings missing on either side are no difference, since results read from CSV carry none.
    if (a.settings && b.settings && !(*a.settings == *b.settings))
        differences.push_back("the settings differ");
    // Points into b.rows, which stays unchanged here. When a file is listed twice, emplace keeps
    // its first row.
    std::map<std::string, const ResultRow*> rowsOfB;
    for (const ResultRow& row : b.rows)
        rowsOfB.emplace(row.text("file"), &row);
    std::map<std::string, bool> inA;
    for (const ResultRow& row : a.rows) {
        const std::string file = row.text("file");
        inA[file] = true;
        const auto found = rowsOfB.find(file);
        if (found == rowsOfB.end()) {
            differences.push_back(file + ": only in " + nameA);
            continue;
        }
        const std::vector<std::string> differ = differingColumns(row, *found->second);
        if (!differ.empty()) differences.push_back(file + ": " + joined(differ) + " differ");
    }
    // A second pass, so files found only in b come after the differences met along a, in b's own
    // order.
    for (const ResultRow& row : b.rows)
        if (!inA.count(row.text("file")))
            differences.push_back(row.text("file") + ": only in " + nameB);
    return differences;
}

} // namespace lrp::experiment
