#pragma once
// The instance file as every command that reads one takes it: the sliders it
// is rebuilt with, the body check and its way off, and what the user is told
// when the file's body is not the rebuilt instance.
//
//   InstanceInput input;                                  // in the command's arguments
//   addInstanceOptions(*command, input);                  // --sliders, --no-body-check
//   ... in the callback, once CLI11 is done:
//   const SliderPositions sliders = parseSliderList(input.slidersText);   // exit 2 when bad
//   try { LoadedInstance city = loadInstanceInput(input, sliders); ... }
//   catch (const InstanceBodyError& e) {
//       run.err << bodyMismatchMessage("render", input, e); return 1; }
#include "files/instance_loader.hpp"

#include <string>

namespace CLI {
class App;
}

namespace lrp::cli {

struct InstanceInput {
    std::string path;
    std::string slidersText = "10,10,10,10,10,10,10,10";
    bool skipBodyCheck = false;
};

// Declares --sliders and --no-body-check; the command declares the file itself.
void addInstanceOptions(CLI::App& command, InstanceInput& input);

LoadedInstance loadInstanceInput(const InstanceInput& input, const SliderPositions& sliders);

// Lines for the error stream, each ended: the command and the file, the first
// differing line, both texts, and --sliders as the likely mend.
std::string bodyMismatchMessage(const std::string& command, const InstanceInput& input,
                                const InstanceBodyError& error);

} // namespace lrp::cli
