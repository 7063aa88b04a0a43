/*
 * Writes and reads a whole set of results: the rows together with the program version, command
 * line, settings and merged parts that describe them. writeResults puts a CSV table and a JSON
 * record into a folder. readResults finds the file, reads it and passes it to parseRowsCsv or
 * parseResultsJson by its ending. Both ways end in checkResultRows, so rows returned to a caller
 * have passed the same rules.
 */
#include "experiment/results_file.hpp"

#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "sets/json_reader.hpp"
#include "sets/set_files.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace lrp::experiment {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Written by formatResultsJson and demanded by parseResultsJson, so changing it makes existing
// files unreadable.
constexpr const char* kFormatName = "lrpcity-results";

} // namespace

std::string formatResultsJson(const Results& results) {
    ordered_json document = {{"format", kFormatName},
                             {"format_version", kResultsFormatVersion},
                             {"kind", kindName(results.kind)},
                             {"program_version", results.programVersion},
                             {"command_line", results.commandLine}};
    if (results.settings) document["settings"] = settingsJson(*results.settings);
    // Left out when there are no merged parts; the reader takes a missing member as an empty list.
    if (!results.mergedFrom.empty()) {
        ordered_json origins = ordered_json::array();
        for (const ResultsOrigin& origin : results.mergedFrom)
            origins.push_back({{"program_version", origin.programVersion},
                               {"command_line", origin.commandLine},
                               {"rows", origin.rows}});
        document["merged_from"] = origins;
    }
    // Kept apart from `document` because formatWithRowPerLine takes the rows as a list of their
    // own.
    std::vector<ordered_json> rows;
    for (const ResultRow& row : results.rows)
        rows.push_back(rowJson(row));
    return sets::formatWithRowPerLine(document, "rows", rows);
}

Results parseResultsJson(const std::string& text, const std::string& source) {
    const sets::JsonReader r(source);
    const json document = r.document(text);
    if (r.text(document, "format", "the document") != kFormatName)
        r.fail("\"format\"", std::string("\"") + kFormatName + "\"");
    // The same number as lower and upper limit accepts exactly this version. The call is made for
    // its check, and the result is not needed.
    r.integer(document, "format_version", "the document", kResultsFormatVersion,
              kResultsFormatVersion);
    Results results;
    // The kind must be known before the rows are read, since it decides which columns parseRowJson
    // looks for.
    if (!kindNamed(r.text(document, "kind", "the document"), results.kind))
        r.fail("\"kind\"", "\"solve\" or \"evaluate\"");
    results.programVersion = r.text(document, "program_version", "the document");
    results.commandLine = r.text(document, "command_line", "the document");
    if (const auto settings = document.find("settings");
        settings != document.end() && !settings->is_null())
        results.settings = parseSettings(*settings, source);
    if (const auto origins = document.find("merged_from"); origins != document.end()) {
        if (!origins->is_array()) r.fail("\"merged_from\"", "a list");
        for (std::size_t i = 0; i < origins->size(); ++i) {
            const std::string where = "merged part " + std::to_string(i + 1);
            const json& origin = (*origins)[i];
            results.mergedFrom.push_back({r.text(origin, "program_version", where),
                                          r.text(origin, "command_line", where),
                                          r.integer(origin, "rows", where, 0, INT64_MAX)});
        }
    }
    const json& rows = r.array(document, "rows", "the document");
    std::vector<RowPlace> places;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        places.push_back({"row " + std::to_string(i + 1), 0});
        results.rows.push_back(parseRowJson(results.kind, rows[i], source, places.back().where));
    }
    // Runs after the loop because repeated instances and the library can be judged just with all
    // rows at hand.
    checkResultRows(results.rows, source, places);
    return results;
}

std::string resultsFileOf(const std::string& path) {
    // With the error code is_directory does not throw: a path that does not exist counts as no
    // folder and is returned as it is, leaving the failure to the read.
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? sets::pathInFolder(path, kResultsJson)
                                                      : path;
}

Results readResults(const std::string& path) {
    const std::string file = resultsFileOf(path);
    // Found in a folder rather than named: never through a link.
    const std::string text = sets::readWholeFile(
        file, kMaxResultsBytes, file == path ? sets::Links::Follow : sets::Links::Refuse);
    // A folder leads to its JSON record, so a table is read just when its own path is given. It
    // holds nothing but kind and rows, and the other members of Results keep their defaults.
    if (file.ends_with(".csv")) {
        CsvRows parsed = parseRowsCsv(text, file);
        Results results;
        results.kind = parsed.kind;
        results.rows = std::move(parsed.rows);
        return results;
    }
    return parseResultsJson(text, file);
}

void writeResults(const Results& results, const std::string& folder) {
    // One group: a table beside the record of another run would be believed.
    // The record is put in place last: a results.json has its table.
    writeFilesAtomically(
        {{sets::pathInFolder(folder, kResultsCsv), formatRowsCsv(results.kind, results.rows)},
         {sets::pathInFolder(folder, kResultsJson), formatResultsJson(results)}});
}

} // namespace lrp::experiment
