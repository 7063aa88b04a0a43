#pragma once
// `lrpcity-cli evaluate SET_FOLDER SOLUTIONS_FOLDER`: the solutions of any
// solver scored against a set, with a results table.
#include "cli/commands.hpp"
#include "cli/table_options.hpp"
#include "experiment/set_evaluate.hpp"

#include <string>

namespace lrp::cli {

// `request` as the options gave it; the program, the command line and the
// progress line are added here. `csvPath` empty: no CSV. Returns the exit
// status: 0 every solution feasible, 3 some infeasible, unreadable or
// missing, 1 an instance could not be read or the CSV written.
int runEvaluateSet(experiment::SetEvaluateRequest request, const std::string& csvPath,
                   const TableOptions& table, CommandRun& run);

} // namespace lrp::cli
