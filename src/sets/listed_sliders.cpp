/*
 * Settles which sliders an instance file was built with. SliderChoice takes the given ones or asks
 * ListedSliders, which reads a folder's manifest at the first lookup and answers later ones from
 * folders_, so a manifest changed in between is not noticed.
 */
#include "sets/listed_sliders.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"

#include <filesystem>

namespace lrp::sets {

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& instancePath) {
    return fs::path(instancePath).parent_path().string();
}

} // namespace

std::string ListedSliders::manifestBeside(const std::string& instancePath) {
    return pathInFolder(folderOf(instancePath), kManifestJson);
}

std::optional<SliderPositions> ListedSliders::find(const std::string& instancePath) {
    const std::string folder = folderOf(instancePath);
    auto known = folders_.find(folder);
    if (known == folders_.end()) {
        std::map<std::string, SliderPositions> rows;
        std::error_code error;
        // symlink_status() does not follow links, so even a dangling link counts as a manifest and
        // reaches readManifest(), which refuses it, instead of passing for a folder without one.
        // When rows share a file name, emplace() keeps the first.
        if (fs::exists(fs::symlink_status(manifestBeside(instancePath), error)))
            for (const ManifestRow& row : readManifest(folder).rows)
                rows.emplace(row.file, row.sliders);
        // Reached only after a successful read: a manifest that throws is tried again at the next
        // lookup.
        known = folders_.emplace(folder, std::move(rows)).first;
    }
    const auto row = known->second.find(fs::path(instancePath).filename().string());
    if (row == known->second.end()) return std::nullopt;
    return row->second;
}

SliderChoice::SliderChoice(std::optional<SliderPositions> given, std::string option)
    : given_(std::move(given)), option_(std::move(option)) {}

SliderPositions SliderChoice::forFile(const std::string& path, std::vector<std::string>& warnings) {
    if (!given_) return listed_.find(path).value_or(kDefaultSliders);
    std::optional<SliderPositions> listed;
    try {
        listed = listed_.find(path);
    } catch (const Error& error) {
        warnings.push_back(placedEnglishText(error));
    }
    if (listed && *listed != *given_)
        warnings.push_back(path + ": " + option_ + " " + slidersText(*given_) + " differ from " +
                           ListedSliders::manifestBeside(path) + ", which lists it with " +
                           slidersText(*listed) + "; " + option_ + " used");
    return *given_;
}

bool SliderChoice::assumedFor(const std::string& path) {
    // Given sliders end the test before any manifest is read; otherwise this can throw as find()
    // does.
    return !given_ && !listed_.find(path);
}

std::string SliderChoice::assumedNote(const std::string& path) const {
    return path + ": sliders assumed to be " + slidersText(kDefaultSliders) +
           " (no manifest lists the file and " + option_ +
           " is not given); the body check cannot tell a file made with another slider 6 (the "
           "share of required sides)";
}

} // namespace lrp::sets
