#pragma once
// The subcommands of lrpcity-cli. Each registers itself on the app and, when
// it runs, stores the process exit status: 0 done, 1 failure, 2 bad arguments.
#include <CLI/CLI.hpp>

namespace lrp::cli {

void registerGenerate(CLI::App& app, int& exitStatus);
void registerRender(CLI::App& app, int& exitStatus);
void registerSolve(CLI::App& app, int& exitStatus);
void registerExport(CLI::App& app, int& exitStatus);
void registerEvaluate(CLI::App& app, int& exitStatus);

// Parses and runs; returns the exit status.
int run(int argc, char** argv);

} // namespace lrp::cli
