#pragma once
// `lrpcity-cli solve SET_FOLDER -o RESULTS_FOLDER`: every instance of a set
// solved, several at a time, with a results table at the end.
#include "cli/commands.hpp"
#include "cli/table_options.hpp"
#include "experiment/set_solve.hpp"

namespace lrp::cli {

// `request` as the options gave it; the program, the command line, the stop
// on signals and the progress line are added here. Returns the exit status:
// 0 every instance has its plan, 1 some have none (or the run failed),
// 128 + the signal when stopped by SIGINT or SIGTERM.
// "FILE: text", unless the text names that file first already.
std::string placedText(const std::string& file, const std::string& text);

int runSolveSet(experiment::SetSolveRequest request, const TableOptions& table, CommandRun& run);

} // namespace lrp::cli
