#include "cli/commands.hpp"
#include "program_version.hpp"
#include "sets/manifest.hpp"

namespace lrp::cli {

int run(int argc, char** argv) {
    CLI::App app{"lrpcity-cli: generate, draw and export lrpcity instances"};
    app.require_subcommand(1);
    // A bad argument is reported on one line that names it.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "lrpcity-cli: " + std::string(e.what()) + "\n";
    });
    app.set_version_flag("--version", "lrpcity-cli " LRPCITY_VERSION_TEXT);
    int exitStatus = 0;
    const std::string commandLine = sets::commandLineText(argc, argv);
    registerGenerate(app, exitStatus, commandLine);
    registerRender(app, exitStatus);
    registerVerify(app, exitStatus);
    registerInfo(app, exitStatus, commandLine);
    registerManifest(app, exitStatus, commandLine);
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
