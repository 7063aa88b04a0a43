/*
 * Collects the file name and SHA-256 of each result row, looks up which library they make up
 * together, and writes the answer into the rows.
 */
#include "experiment/reference_library.hpp"

#include "sets/library_digest.hpp"

namespace lrp::experiment {

std::string libraryOfRows(const std::vector<ResultRow>& rows) {
    std::vector<std::pair<std::string, std::string>> instances;
    for (const ResultRow& row : rows) {
        if (row.text("sha256").empty()) return "";
        instances.emplace_back(row.text("file"), row.text("sha256"));
    }
    return sets::libraryOfInstances(instances);
}

void markLibrary(std::vector<ResultRow>& rows) {
    const std::string library = libraryOfRows(rows);
    // Rows without a library are set too, which clears an earlier value.
    for (ResultRow& row : rows)
        row.set("library", library.empty() ? Cell{} : Cell{library});
}

} // namespace lrp::experiment
