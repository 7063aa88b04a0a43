#include "cli/commands.hpp"
#include "cli/failure_output.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "sets/manifest.hpp"

#include <CLI/CLI.hpp>
#include <ostream>

namespace lrp::cli {

namespace {

std::string typedCommandLine(const std::string& programName,
                             const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{programName.c_str()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return sets::commandLineText(static_cast<int>(argv.size()), argv.data());
}

} // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::string& programName) {
    CLI::App app{"lrpcity-cli: generate, draw and export lrpcity instances", "lrpcity-cli"};
    app.require_subcommand(1);
    // A bad argument is reported on one line that names it.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "lrpcity-cli: " + std::string(e.what()) + "\n";
    });
    app.set_version_flag("--version", "lrpcity-cli " LRPCITY_VERSION_TEXT);
    CommandRun run{out, err, 0, typedCommandLine(programName, arguments)};
    addGenerateCommand(app, run);
    addRenderCommand(app, run);
    addVerifyCommand(app, run);
    addInfoCommand(app, run);
    addManifestCommand(app, run);
    addSolveCommand(app, run);
    addExportCommand(app, run);
    addEvaluateCommand(app, run);
    addResultsCommand(app, run);
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? 0 : 2;
    } catch (const ArgumentError& e) {
        err << "lrpcity-cli: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& failure) {
        // A failure no command expected still ends in a message, not an abort.
        return printFailureLine(err, "lrpcity-cli", failure);
    }
    return run.exitStatus;
}

} // namespace lrp::cli
