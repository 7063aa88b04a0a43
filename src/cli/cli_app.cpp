#include "cli/commands.hpp"

namespace lrp::cli {

int run(int argc, char** argv) {
    CLI::App app{"lrpcity-cli: generate, draw and export lrpcity instances"};
    app.require_subcommand(1);
    // A bad argument is reported on one line that names it.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "lrpcity-cli: " + std::string(e.what()) + "\n";
    });
    int exitStatus = 0;
    registerGenerate(app, exitStatus);
    registerRender(app, exitStatus);
    registerSolve(app, exitStatus);
    registerExport(app, exitStatus);
    registerEvaluate(app, exitStatus);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return exitStatus;
}

} // namespace lrp::cli
