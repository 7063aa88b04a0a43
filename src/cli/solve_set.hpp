#pragma once
// `lrpcity-cli solve SET_FOLDER -o RESULTS_FOLDER`: every instance of a set
// solved, several at a time, with a results table at the end.
#include "cli/commands.hpp"
#include "cli/table_options.hpp"
#include "experiment/run_record.hpp"
#include "files/instance_loader.hpp"
#include "model/generation_parameters.hpp"

#include <string>

namespace lrp::cli {

struct SolveSetJob {
    std::string setFolder;
    std::string outputFolder;
    SliderPositions sliders = kDefaultSliders;
    bool slidersGiven = false;
    BodyCheck bodyCheck = BodyCheck::Refuse;
    experiment::RunSettings settings;
    int jobs = 1;
    bool force = false;
    TableOptions table;
};

// Returns the exit status: 0 every instance has its plan, 1 some have none
// (or the run failed), 128 + the signal when stopped by SIGINT or SIGTERM.
int runSolveSet(const SolveSetJob& job, CommandRun& run);

} // namespace lrp::cli
