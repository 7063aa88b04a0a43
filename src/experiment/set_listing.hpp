#pragma once
// The instances of a set folder, in the order results list them: the files
// its manifest.json lists, in the manifest's order, each with the sliders
// of its row; in a folder without a manifest, every ".dat" file in natural
// order (city-2 before city-10), with the sliders given.
#include "model/generation_parameters.hpp"
#include "sets/manifest.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::experiment {

struct SetEntry {
    std::string file; // name within the folder
    std::string path;
    SliderPositions sliders = kDefaultSliders;
    std::optional<sets::ManifestRow> listed; // its manifest row
};

struct SetListing {
    std::string folder;
    bool hasManifest = false;
    std::vector<SetEntry> entries;
    int64_t slidersOverridden = 0; // manifest rows whose sliders `given` replaced
    std::optional<sets::ListedFile> bounds; // the set's bounds table, when its manifest lists one
};

// `sliders` are those of a folder without manifest; `given` ones replace the
// manifest's too. Throws InputOutputError naming the folder when it cannot be
// listed, or the manifest when it exists but cannot be read; ArgumentError
// when it lists no instance file (an empty folder, or a results folder given
// in place of the set). Links and other non-files named ".dat" are listed, to
// be refused by name when read (sets::checkFolderFile).
SetListing listSet(const std::string& folder, const SliderPositions& sliders, bool given = false);

// Whether `a` comes before `b` when runs of digits compare as numbers.
bool naturalLess(const std::string& a, const std::string& b);

} // namespace lrp::experiment
