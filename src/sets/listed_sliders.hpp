#pragma once
// The sliders a set's manifest gives its files: an instance file in a folder
// whose manifest.json lists it was built with the sliders of its row, so
// every command can rebuild it without being told them.
#include "model/generation_parameters.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lrp::sets {

class ListedSliders {
public:
    // The sliders of the row naming the file in the manifest.json of the
    // file's folder; nothing when there is no manifest or it does not list
    // the file. Each folder's manifest is read once. Throws InputOutputError
    // naming the manifest when it is there but cannot be read.
    std::optional<SliderPositions> find(const std::string& instancePath);

    // The manifest that find() reads for the file.
    static std::string manifestBeside(const std::string& instancePath);

private:
    // Per folder: file name -> sliders (empty for a folder without manifest).
    std::map<std::string, std::map<std::string, SliderPositions>> folders_;
};

// Each instance file's sliders, chosen the one way every reader of instance
// files chooses them (the command line and Python alike): those given; else
// those of the row that lists the file in its folder's manifest.json; else
// the default, all 10. `option` names how they are given ("--sliders",
// "sliders="), for the messages.
class SliderChoice {
public:
    SliderChoice(std::optional<SliderPositions> given, std::string option);

    // The file's sliders. When given ones disagree with the manifest's row,
    // the given ones win and `warnings` gets a line saying so (so does a
    // manifest that cannot be read then). Without given sliders, throws
    // InputOutputError naming a manifest that cannot be read.
    SliderPositions forFile(const std::string& path, std::vector<std::string>& warnings);

    // Neither given sliders nor a manifest tell the file's: the default is
    // assumed, and a file made with another share of required sides
    // (slider 6) would pass the body check all the same.
    bool assumedFor(const std::string& path);

    // What to tell of a file whose sliders were assumed.
    std::string assumedNote(const std::string& path) const;

private:
    std::optional<SliderPositions> given_;
    std::string option_;
    ListedSliders listed_;
};

} // namespace lrp::sets
