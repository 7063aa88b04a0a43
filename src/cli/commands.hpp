#pragma once
// The subcommands of lrpcity-cli. Each one lives in its own
// `<name>_command.cpp`, which alone declares its options (CLI11), and adds
// itself to the app through its `add...Command` function, listed here and
// called from cli_app.cpp. When it runs it prints to `run.out` / `run.err`
// and leaves its exit status in `run.exitStatus`: 0 done, 1 failure (see
// printFailure), 2 bad arguments (throw lrp::ArgumentError, or let CLI11
// reject the option).
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lrp::cli {

// Where a subcommand prints, and the exit status it leaves.
struct CommandRun {
    std::ostream& out;
    std::ostream& err;
    int exitStatus = 0;
    std::string commandLine; // the whole command as typed, for the manifests
};

void addGenerateCommand(CLI::App& app, CommandRun& run);
void addRenderCommand(CLI::App& app, CommandRun& run);
void addVerifyCommand(CLI::App& app, CommandRun& run);
void addInfoCommand(CLI::App& app, CommandRun& run);
void addManifestCommand(CLI::App& app, CommandRun& run);
void addSolveCommand(CLI::App& app, CommandRun& run);
void addExportCommand(CLI::App& app, CommandRun& run);
void addEvaluateCommand(CLI::App& app, CommandRun& run);
void addResultsCommand(CLI::App& app, CommandRun& run);
void addReferenceCommand(CLI::App& app, CommandRun& run);
void addBoundCommand(CLI::App& app, CommandRun& run);

// Parses `arguments` (without the program name: {"generate", "--seed", ...}),
// runs the subcommand they name and returns the exit status. Tests call it
// in-process; main() passes the process's arguments and streams.
// `programName` is only recorded in set manifests.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::string& programName = "lrpcity-cli");

} // namespace lrp::cli
