/*
 * Turns the command-line options about one instance file into a choice of sliders and a loaded
 * instance. The option functions bind CLI11 options to the fields of an InstanceInput, which the
 * later steps read. chooseSliders has to run before bodyMismatchMessage, because it writes the
 * sliders really used back into the input's text. Loading has two routes: loadInstanceInput turns
 * classic files away, while loadSourceInput passes the chosen format on and serves both kinds.
 */
#include "cli/instance_input.hpp"

#include "cli/generate_arguments.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/manifest.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

namespace lrp::cli {

bool namesFolder(const std::string& path) {
    // The error_code overload makes a failed lookup answer false instead of throwing, so a path
    // that does not exist counts as no folder.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void addInstanceOptions(CLI::App& command, InstanceInput& input) {
    // The each callback runs only for a value parsed from the command line. Comparing the text
    // with its default could not tell an explicit row of tens from no option at all. `input` is
    // captured by reference and so must outlive the parse.
    command
        .add_option("--sliders", input.slidersText,
                    "The eight slider positions, 0..20, separated by commas (default: those of "
                    "the set's manifest.json beside the file when it lists the file, else all "
                    "10); the instance file's body must be what they rebuild")
        ->each([&input](const std::string&) { input.slidersGiven = true; });
    command.add_flag("--no-body-check", input.skipBodyCheck,
                     "Use the file's seed even when its body is not the instance rebuilt");
}

void addFormatOption(CLI::App& command, InstanceInput& input, const std::string& name) {
    command
        .add_option(name, input.formatText,
                    "The instance file's format, city or classic (a location-routing benchmark "
                    "file); default: told by its first lines")
        ->check(CLI::IsMember({"city", "classic"}));
}

std::optional<source::InstanceFormat> chosenFormat(const InstanceInput& input) {
    return source::formatNamed(input.formatText);
}

namespace {

// Without the option the text is not even parsed: its default of all 10 must not pass for a user's
// choice, which would win over the manifest.
std::optional<SliderPositions> givenSliders(const std::string& slidersText, bool given) {
    if (!given) return std::nullopt;
    return parseSliderList(slidersText);
}

} // namespace

SliderChoice::SliderChoice(const std::string& slidersText, bool given, std::string command)
    : command_(std::move(command)), choice_(givenSliders(slidersText, given), "--sliders") {}

SliderPositions SliderChoice::forFile(const std::string& path, std::ostream& err) {
    std::vector<std::string> warnings;
    // The inner chooser only collects its warnings; the stream and the command's name are known
    // here, so the prefix is added here.
    const SliderPositions sliders = choice_.forFile(path, warnings);
    for (const std::string& warning : warnings)
        err << "lrpcity-cli " << command_ << ": warning: " << warning << '\n';
    return sliders;
}

void noteAssumedSliders(std::ostream& err, const std::string& command, const std::string& path) {
    // A temporary chooser built without given sliders, used only for the wording of its note.
    err << "lrpcity-cli " << command
        << ": note: " << sets::SliderChoice(std::nullopt, "--sliders").assumedNote(path) << '\n';
}

bool isClassicInput(const InstanceInput& input) {
    // The option wins over the content, though value_or evaluates its argument first, so the file
    // is examined even when --format settles the answer.
    return chosenFormat(input).value_or(source::detectFormat(input.path)) ==
           source::InstanceFormat::Classic;
}

SliderPositions chooseSliders(InstanceInput& input, const std::string& command, std::ostream& err) {
    if (isClassicInput(input)) {
        if (input.slidersGiven)
            throw ArgumentError("--sliders", input.path + " is a classic benchmark file, which has "
                                                          "no sliders; leave them out");
        // No sliders apply to a classic file, so nothing was assumed and no note is due.
        input.slidersAssumed = false;
        return kDefaultSliders;
    }
    SliderChoice choice(input.slidersText, input.slidersGiven, command);
    const SliderPositions sliders = choice.forFile(input.path, err);
    input.slidersAssumed = choice.assumedFor(input.path);
    // bodyMismatchMessage quotes this text, so it has to hold the sliders from a manifest too, not
    // just those typed.
    input.slidersText = sets::slidersText(sliders);
    return sliders;
}

void refuseClassicFile(const std::string& path) {
    if (source::detectFormat(path) == source::InstanceFormat::Classic)
        throw InputOutputError::at(path, "a classic benchmark file; this command takes city "
                                         "files only");
}

LoadedInstance loadInstanceInput(const InstanceInput& input, const SliderPositions& sliders) {
    // Goes first, so that a classic file is reported by its format and never reaches the city
    // loader.
    refuseClassicFile(input.path);
    return loadInstanceFile(input.path, sliders,
                            input.skipBodyCheck ? BodyCheck::Skip : BodyCheck::Refuse);
}

source::SourceInstance loadSourceInput(const InstanceInput& input, const SliderPositions& sliders) {
    return source::loadSource(
        input.path,
        {chosenFormat(input), sliders, input.skipBodyCheck ? BodyCheck::Skip : BodyCheck::Refuse});
}

std::string bodyMismatchMessage(const std::string& command, const InstanceInput& input,
                                const InstanceBodyError& error) {
    const BodyDifference& difference = error.difference();
    // An absent text means that side has no such line, as when one of the two ends earlier.
    auto shown = [](const std::optional<std::string>& text) {
        return text ? *text : std::string("(end of file)");
    };
    return "lrpcity-cli " + command + ": " + input.path + ": line " +
           std::to_string(difference.line) +
           " differs from the instance its seed rebuilds with --sliders " + input.slidersText +
           "\n  expected: " + shown(difference.expected) +
           "\n  found:    " + shown(difference.found) +
           "\n  The file was probably made with other sliders: give them with --sliders "
           "(or skip this check with --no-body-check). Nothing written.\n";
}

} // namespace lrp::cli
