#pragma once
// Solving every instance of a set, several at a time: each plan is written
// beside the others in the results folder as route text and as JSON with
// its run record (`<stem>.txt`, `<stem>.json`), and once every instance is
// done, results.csv and results.json list them all.
//
// A run can be stopped (the stop flag) and started again: an instance whose
// two files are there, made for the same instance file with the same
// settings, is kept and not solved again (unless `redo`); an instance whose
// search was stopped writes nothing. Each instance's search depends only on
// the instance and the settings, so with a round limit the files are byte for
// byte the same whatever the number of jobs, but for the seconds in the
// records.
#include "bounds/bound_cache.hpp"
#include "experiment/results_file.hpp"
#include "experiment/run_record.hpp"
#include "files/instance_loader.hpp"
#include "model/generation_parameters.hpp"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace lrp::experiment {

struct SetSolveProgress {
    int64_t done = 0;  // solved in this run
    int64_t total = 0; // to solve in this run
    double seconds = 0;
};

struct SetSolveRequest {
    std::string setFolder;
    std::string outputFolder; // created when missing
    // For a set without a manifest; with one, they replace the manifest's
    // only when `slidersGiven`.
    SliderPositions sliders = kDefaultSliders;
    bool slidersGiven = false;
    BodyCheck bodyCheck = BodyCheck::Refuse;
    RunSettings settings;
    int jobs = 1;
    bool redo = false;   // solve again the instances already solved
    bool durable = true; // sync the folder before the results are written
    std::string programVersion;
    std::string commandLine;
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const SetSolveProgress&)> progress;
    // Told when fewer worker threads could start than asked (ParallelWork::warn).
    std::function<void(const std::string& warning)> warn;
    // Bounds computed before: the set's bounds table when its manifest lists
    // one, then this cache (null: none), where new bounds are kept.
    const bounds::BoundCache* boundCache = nullptr;
};

struct SetSolveResult {
    Results results;               // every instance, in the set's order; written unless stopped
    int64_t solved = 0;            // solved in this run, a plan written
    int64_t kept = 0;              // solved by an earlier run
    int64_t failed = 0;            // no plan: not found, refused by the checker, or no instance
    int64_t slidersOverridden = 0; // manifest rows whose sliders the given ones replaced
    bool stopped = false;
    double seconds = 0;
    // One line each, in the set's order: "<file>: <what>" (a relaxation that
    // failed, its plan kept with the separate bounds; a bounds table not used).
    std::vector<std::string> warnings;
};

// Throws InputOutputError before solving anything when the set cannot be
// listed, the results folder cannot be made or written, two instances would
// write the same plan files, or a plan already there was made for another
// instance file or with other settings (and `redo` is not set); and when a
// write fails.
SetSolveResult solveSet(const SetSolveRequest& request);

// The stems' file names in the results folder.
std::string planTextName(const std::string& instanceFile);
std::string planJsonName(const std::string& instanceFile);

} // namespace lrp::experiment
