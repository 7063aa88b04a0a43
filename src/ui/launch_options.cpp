/*
 * Turns the command line into one action for the caller to carry out; nothing is printed here.
 * Arguments are taken from left to right, and a mistake is held back until all of them have been
 * seen.
 */
#include "ui/launch_options.hpp"

#include "program_version.hpp"

namespace lrp {

namespace {

constexpr const char* kHelp =
    "Usage: lrpcity [--all-controls] [Qt options such as -platform NAME]\n"
    "Opens the lrpcity window: Read Graph, Read Sol., Show/hide data and the picture exports.\n"
    "\n"
    "  --all-controls  also show the controls the window keeps hidden (New Graph, Parameters,\n"
    "                  zoom, node size, fonts, Read Sectors)\n"
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "\n"
    "Sets of instances, pictures and exports from scripts: lrpcity-cli --help\n";

} // namespace

LaunchOptions parseLaunchArguments(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    std::string mistake;
    std::string bad;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            // Returning here drops any mistake noted so far: "--bogus --help" prints the help.
            // Between help and version, the one that comes first wins.
            return {LaunchOptions::Action::PrintHelp, false, kHelp, ""};
        } else if (argument == "--version") {
            return {LaunchOptions::Action::PrintVersion, false,
                    std::string("lrpcity ") + programVersionText() + "\n", ""};
        } else if (argument == "--all-controls") {
            options.showAllControls = true;
        } else if (mistake.empty()) {
            // Only the first unknown argument is kept, so the message and badArgument speak of the
            // same one.
            bad = argument;
            mistake = "lrpcity: unknown argument '" + argument +
                      "'; expected --all-controls, --help or --version\n";
        }
    }
    // A mistake discards the options gathered, --all-controls included.
    if (!mistake.empty()) return {LaunchOptions::Action::BadArgument, false, mistake, bad};
    return options;
}

} // namespace lrp
