#include "cli/instance_input.hpp"

#include <CLI/CLI.hpp>

namespace lrp::cli {

void addInstanceOptions(CLI::App& command, InstanceInput& input) {
    command.add_option("--sliders", input.slidersText,
                       "The eight slider positions, 0..20, separated by commas (default: all 10); "
                       "the instance file's body must be what they rebuild");
    command.add_flag("--no-body-check", input.skipBodyCheck,
                     "Use the file's seed even when its body is not the instance rebuilt");
}

LoadedInstance loadInstanceInput(const InstanceInput& input, const SliderPositions& sliders) {
    return loadInstanceFile(input.path, sliders,
                            input.skipBodyCheck ? BodyCheck::Skip : BodyCheck::Refuse);
}

std::string bodyMismatchMessage(const std::string& command, const InstanceInput& input,
                                const InstanceBodyError& error) {
    const BodyDifference& difference = error.difference();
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
