#pragma once
// The sliders a set's manifest gives its files: an instance file in a folder
// whose manifest.json lists it was built with the sliders of its row, so
// every command can rebuild it without being told them.
#include "model/generation_parameters.hpp"

#include <map>
#include <optional>
#include <string>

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

} // namespace lrp::sets
