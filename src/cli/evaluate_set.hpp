#pragma once
// `lrpcity-cli evaluate SET_FOLDER SOLUTIONS_FOLDER`: the solutions of any
// solver scored against a set, with a results table.
#include "cli/commands.hpp"
#include "cli/table_options.hpp"
#include "files/instance_loader.hpp"
#include "model/generation_parameters.hpp"

#include <string>

namespace lrp::cli {

struct EvaluateSetJob {
    std::string setFolder;
    std::string solutionsFolder;
    std::string csvPath; // empty: no CSV
    SliderPositions sliders = kDefaultSliders;
    bool slidersGiven = false;
    BodyCheck bodyCheck = BodyCheck::Refuse;
    int jobs = 1;
    TableOptions table;
};

// Returns the exit status: 0 every solution feasible, 3 some infeasible,
// unreadable or missing, 1 an instance could not be read or a file written.
int runEvaluateSet(const EvaluateSetJob& job, CommandRun& run);

} // namespace lrp::cli
