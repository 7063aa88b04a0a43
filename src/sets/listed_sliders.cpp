#include "sets/listed_sliders.hpp"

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
        if (fs::exists(fs::symlink_status(manifestBeside(instancePath), error)))
            for (const ManifestRow& row : readManifest(folder).rows)
                rows.emplace(row.file, row.sliders);
        known = folders_.emplace(folder, std::move(rows)).first;
    }
    const auto row = known->second.find(fs::path(instancePath).filename().string());
    if (row == known->second.end()) return std::nullopt;
    return row->second;
}

} // namespace lrp::sets
