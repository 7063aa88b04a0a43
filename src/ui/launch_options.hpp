#pragma once
// The window program's own command line: --all-controls, --help, --version.
// Help, version and mistakes are answered on the terminal, never by opening
// the window.
#include <string>
#include <vector>

namespace lrp {

struct LaunchOptions {
    enum class Action { OpenWindow, PrintHelp, PrintVersion, BadArgument };
    Action action = Action::OpenWindow;
    bool showAllControls = false;
    std::string message; // the help, the version, or the one-line mistake
    std::string badArgument;
};

// `arguments` without the program name. Reads every argument: a request for
// help or the version wins over a mistake elsewhere on the line.
LaunchOptions parseLaunchArguments(const std::vector<std::string>& arguments);

} // namespace lrp
