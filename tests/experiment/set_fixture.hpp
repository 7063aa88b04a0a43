#pragma once
// A small set of the series' first instances, built as `generate` builds it,
// and the settings of short searches that depend on nothing but the seed.
#include "experiment/run_record.hpp"
#include "experiment/set_solve.hpp"
#include "files/scratch_folder.hpp"
#include "sets/set_builder.hpp"

#include <string>

namespace lrp::test_support {

inline sets::Manifest buildSeriesSet(const std::string& folder, int count) {
    sets::SetRequest request;
    request.folder = folder;
    request.seeds = sets::SeedSequence::series(1, count);
    request.jobs = 2;
    request.durable = false;
    return sets::buildSet(request).manifest;
}

inline experiment::RunSettings fewRounds(long rounds = 3) {
    experiment::RunSettings settings;
    settings.iterations = rounds;
    return settings;
}

inline experiment::SetSolveRequest solveRequest(const std::string& set, const std::string& out,
                                                int jobs = 2) {
    experiment::SetSolveRequest request;
    request.setFolder = set;
    request.outputFolder = out;
    request.settings = fewRounds();
    request.jobs = jobs;
    request.durable = false;
    request.programVersion = "lrpcity-cli test";
    request.commandLine = "lrpcity-cli solve " + set + " -o " + out;
    return request;
}

} // namespace lrp::test_support
