#include "cli/commands.hpp"
#include "model/errors.hpp"

#include <CLI/CLI.hpp>
#include <ostream>

namespace lrp::cli {

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app{"lrpcity-cli: generate, draw and export lrpcity instances", "lrpcity-cli"};
    app.require_subcommand(1);
    // A bad argument is reported on one line that names it.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "lrpcity-cli: " + std::string(e.what()) + "\n";
    });
    CommandRun run{out, err};
    addGenerateCommand(app, run);
    addRenderCommand(app, run);
    addSolveCommand(app, run);
    addExportCommand(app, run);
    addEvaluateCommand(app, run);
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
    }
    return run.exitStatus;
}

} // namespace lrp::cli
