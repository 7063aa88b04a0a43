#pragma once
// The instances a command that takes several was given: each file as it is,
// with the sliders of --sliders; a set folder (a folder with manifest.json)
// as the files its manifest lists, in its order, each with the sliders of
// its row, since the manifest knows how every file was made.
#include "model/generation_parameters.hpp"

#include <string>
#include <vector>

namespace lrp::cli {

struct ListedInstance {
    std::string path;
    SliderPositions sliders = kDefaultSliders;
    bool fromSet = false;
};

// Throws ArgumentError naming "instance" for a folder without manifest.json,
// and the system's error naming the manifest when it cannot be read.
std::vector<ListedInstance> listInstances(const std::vector<std::string>& paths,
                                          const SliderPositions& sliders);

} // namespace lrp::cli
