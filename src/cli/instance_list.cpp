/*
 * Expands the paths given to a command into one flat list of instances, in the order given. A
 * plain file gets its sliders from the shared SliderChoice, while a folder is replaced by the rows
 * of its manifest, without asking SliderChoice.
 */
#include "cli/instance_list.hpp"

#include "model/errors.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"

#include <filesystem>

namespace lrp::cli {

std::vector<ListedInstance> listInstances(const std::vector<std::string>& paths,
                                          SliderChoice& choice, std::ostream& err) {
    std::vector<ListedInstance> listed;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            const SliderPositions sliders = choice.forFile(path, err);
            listed.push_back({path, sliders, false, choice.assumedFor(path)});
            continue;
        }
        // Tested before reading, so that an ordinary folder is reported as a wrong argument and
        // not as an unreadable manifest.
        if (!std::filesystem::exists(std::filesystem::path(path) / sets::kManifestJson, error))
            throw ArgumentError("instance", "'" + path +
                                                "' is a folder without manifest.json: give a set "
                                                "folder or the instance files themselves");
        for (const sets::ManifestRow& row : sets::readManifest(path).rows) {
            const std::string file = (std::filesystem::path(path) / row.file).string();
            sets::checkFolderFile(file); // found in the folder: never through a link
            // The row records the sliders, so they are never marked as assumed.
            listed.push_back({file, row.sliders, true, false});
        }
    }
    return listed;
}

} // namespace lrp::cli
