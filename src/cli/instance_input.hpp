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
#include "source/instance_source.hpp"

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
    std::string formatText = {}; // --format: "city", "classic"; empty: told by content
};

// Whether `path` names a folder (a set) rather than a file.
bool namesFolder(const std::string& path);

// Declares --sliders and --no-body-check; the command declares the file itself.
void addInstanceOptions(CLI::App& command, InstanceInput& input);

// Declares --format (or `name`, where --format means something else), for the
// commands that take a classic benchmark file too.
void addFormatOption(CLI::App& command, InstanceInput& input, const std::string& name = "--format");

// --format as given; nothing when the file's content tells.
std::optional<source::InstanceFormat> chosenFormat(const InstanceInput& input);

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

// --format, or else the file's content, says it is a classic benchmark file.
bool isClassicInput(const InstanceInput& input);

// The sliders of `input`'s file, as SliderChoice chooses them; the text of
// `input` becomes theirs, for the messages. A classic benchmark file has
// none: the default, and ArgumentError naming --sliders when given.
SliderPositions chooseSliders(InstanceInput& input, const std::string& command, std::ostream& err);

// "lrpcity-cli <command>: note: <path>: sliders assumed ...", for a file
// whose sliders SliderChoice::assumedFor.
void noteAssumedSliders(std::ostream& err, const std::string& command, const std::string& path);

// For the commands that draw or export a city: InputOutputError naming a
// classic benchmark file.
void refuseClassicFile(const std::string& path);

// A city file only (the commands that draw or export a city): a classic
// benchmark file is refused by name.
LoadedInstance loadInstanceInput(const InstanceInput& input, const SliderPositions& sliders);

// A file of either source, as --format and its content say.
source::SourceInstance loadSourceInput(const InstanceInput& input, const SliderPositions& sliders);

// Lines for the error stream, each ended: the command and the file, the first
// differing line, both texts, and --sliders as the likely mend.
std::string bodyMismatchMessage(const std::string& command, const InstanceInput& input,
                                const InstanceBodyError& error);

} // namespace lrp::cli
