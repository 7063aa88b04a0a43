#pragma once
// The instances a command that takes several was given: each file as it is,
// with the sliders `choice` gives it (--sliders, else those its set's
// manifest lists it with); a set folder (a folder with manifest.json) as the
// files its manifest lists, in its order, each with the sliders of its row,
// since the manifest knows how every file was made.
#include "cli/instance_input.hpp"
#include "model/generation_parameters.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace lrp::cli {

struct ListedInstance {
    std::string path;
    SliderPositions sliders = kDefaultSliders;
    bool fromSet = false;
    bool slidersAssumed = false; // SliderChoice::assumedFor
};

// Throws ArgumentError naming "instance" for a folder without manifest.json,
// and the system's error naming the manifest when it cannot be read.
// Disagreements of --sliders with a manifest are reported on `err`.
std::vector<ListedInstance> listInstances(const std::vector<std::string>& paths,
                                          SliderChoice& choice, std::ostream& err);

} // namespace lrp::cli
