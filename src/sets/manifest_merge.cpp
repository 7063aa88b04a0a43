/*
 * Joins several manifests into one and writes a manifest's two files. mergeManifests() reads the
 * inputs in order and gathers their origins, failed seeds and rows, holding each file name once;
 * writeManifest() works on any Manifest and does its checks and writing after locking the folder.
 */
#include "sets/manifest_merge.hpp"

#include "model/errors.hpp"
#include "sets/set_files.hpp"

#include <filesystem>
#include <unordered_map>

namespace lrp::sets {

namespace {

// A part's folder holds its manifest, never followed through a link; a
// manifest named on the command line is the user's choice.
std::pair<std::string, Links> manifestPath(const std::string& input) {
    std::error_code error;
    // With the error argument, an input that cannot be examined counts as no folder instead of
    // throwing here; it is then read as a file.
    if (std::filesystem::is_directory(input, error))
        return {pathInFolder(input, kManifestJson), Links::Refuse};
    return {input, Links::Follow};
}

void addOrigins(const Manifest& part, Manifest& merged) {
    // Origins stay flat: merging a plain part A with a merged part of B and C lists A, B and C. A
    // plain part's count is taken before duplicates are dropped, so the counts may add up to more
    // than the merged rows.
    if (part.mergedFrom.empty()) {
        merged.mergedFrom.push_back(
            {part.programVersion, part.commandLine, static_cast<int64_t>(part.rows.size())});
        return;
    }
    merged.mergedFrom.insert(merged.mergedFrom.end(), part.mergedFrom.begin(),
                             part.mergedFrom.end());
}

} // namespace

Manifest mergeManifests(const std::vector<std::string>& inputs, const std::string& programVersion,
                        const std::string& commandLine) {
    Manifest merged;
    merged.programVersion = programVersion;
    merged.commandLine = commandLine;
    // Where each file's row came from, to name both manifests in a conflict.
    std::unordered_map<std::string, std::pair<std::size_t, std::string>> rowOf;
    for (const std::string& input : inputs) {
        const auto [path, links] = manifestPath(input);
        const Manifest part =
            parseManifestJson(readWholeFile(path, kMaxManifestBytes, links), path);
        addOrigins(part, merged);
        merged.failed.insert(merged.failed.end(), part.failed.begin(), part.failed.end());
        for (const ManifestRow& row : part.rows) {
            // The size before push_back() is the index the new row will get; an index stays valid
            // when the vector grows. For a known name try_emplace() changes nothing, so the first
            // manifest's path is kept for the message.
            const auto [found, added] = rowOf.try_emplace(row.file, merged.rows.size(), path);
            if (added) {
                merged.rows.push_back(row);
                continue;
            }
            if (merged.rows[found->second.first] != row)
                throw InputOutputError::at(path, row.file + " is listed differently in " +
                                                     found->second.second +
                                                     "; expected parts with distinct file names");
        }
    }
    return merged;
}

void writeManifest(const Manifest& manifest, const std::string& folder, bool replace) {
    SetFolder target(folder, false);
    // Locked before looking for existing files, so that the answer still holds for others using
    // the lock when the writing starts. Both names are checked before either is written.
    target.lock();
    for (const char* name : {kManifestJson, kManifestCsv})
        if (!replace && target.contains(name)) {
            throw InputOutputError::at(target.pathOf(name),
                                       "exists already; not replaced without --force");
        }
    target.writeTogether({{kManifestCsv, formatManifestCsv(manifest)},
                          {kManifestJson, formatManifestJson(manifest)}},
                         replace);
    target.sync();
}

} // namespace lrp::sets
