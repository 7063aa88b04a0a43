#pragma once
// The instance file as every command that reads one takes it: the sliders it
// is rebuilt with, the body check and its way off, and what the user is told
// when the file's body is not the rebuilt instance.
//
//   InstanceInput input;                                  // in the command's arguments
//   addInstanceOptions(*command, input);                  // --sliders, --no-body-check
//   ... in the callback, once CLI11 is done:
//   const SliderPositions sliders = chooseSliders(input, "render", run.err);  // exit 2 when bad
//   try { LoadedInstance city = loadInstanceInput(input, sliders); ... }
//   catch (const InstanceBodyError& e) {
//       run.err << bodyMismatchMessage("render", input, e); return 1; }
#include "files/instance_loader.hpp"
#include "sets/listed_sliders.hpp"

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace lrp::cli {

struct InstanceInput {
    std::string path;
    std::string slidersText = "10,10,10,10,10,10,10,10";
    bool slidersGiven = false;   // --sliders was on the command line
    bool slidersAssumed = false; // set by chooseSliders: neither --sliders nor a manifest
    bool skipBodyCheck = false;
};

// Whether `path` names a folder (a set) rather than a file.
bool namesFolder(const std::string& path);

// Declares --sliders and --no-body-check; the command declares the file itself.
void addInstanceOptions(CLI::App& command, InstanceInput& input);

// Each instance file's sliders as sets::SliderChoice chooses them (--sliders;
// else the set's manifest.json; else all 10), its warnings told on `err`.
class SliderChoice {
public:
    // ArgumentError naming --sliders when the text given is not 8 positions.
    SliderChoice(const std::string& slidersText, bool given, std::string command);

    // Throws InputOutputError naming the manifest when it cannot be read
    // (and --sliders was not given).
    SliderPositions forFile(const std::string& path, std::ostream& err);

    bool assumedFor(const std::string& path) { return choice_.assumedFor(path); }

private:
    std::string command_;
    sets::SliderChoice choice_;
};

// The sliders of `input`'s file, as SliderChoice chooses them; the text of
// `input` becomes theirs, for the messages.
SliderPositions chooseSliders(InstanceInput& input, const std::string& command, std::ostream& err);

// "lrpcity-cli <command>: note: <path>: sliders assumed ...", for a file
// whose sliders SliderChoice::assumedFor.
void noteAssumedSliders(std::ostream& err, const std::string& command, const std::string& path);

LoadedInstance loadInstanceInput(const InstanceInput& input, const SliderPositions& sliders);

// Lines for the error stream, each ended: the command and the file, the first
// differing line, both texts, and --sliders as the likely mend.
std::string bodyMismatchMessage(const std::string& command, const InstanceInput& input,
                                const InstanceBodyError& error);

} // namespace lrp::cli
