#pragma once
// Scoring a folder of solutions, from any solver, against a set: each
// instance's solution is the file of the same name in the folder, its route
// text (`<stem>.txt`) or else its JSON form (`<stem>.json`). One row per
// instance, in the set's order, with the checker's figures, the findings by
// kind and the gap to the lower bound. A JSON solution that names another
// instance (seed or sliders) is scored all the same and warned about.
#include "bounds/bound_cache.hpp"
#include "experiment/results_file.hpp"
#include "files/instance_loader.hpp"
#include "model/generation_parameters.hpp"
#include "solve/lower_bound.hpp"

#include <functional>
#include <string>
#include <vector>

namespace lrp::experiment {

struct SetEvaluateRequest {
    std::string setFolder;
    std::string solutionsFolder;
    SliderPositions sliders = kDefaultSliders; // as for SetSolveRequest
    bool slidersGiven = false;
    BodyCheck bodyCheck = BodyCheck::Refuse;
    int jobs = 1;
    // The lower bound's settings: those of the solve whose plans are scored
    // (`--param bound_nodes`) give the bound that solve reported.
    solve::BoundSettings bound;
    std::string programVersion;
    std::string commandLine;
    std::function<void(int64_t done, int64_t total)> progress;
    // Told when fewer worker threads could start than asked (ParallelWork::warn).
    std::function<void(const std::string& warning)> warn;
    // Bounds computed before: the set's bounds table when its manifest lists
    // one, then this cache (null: none), where new bounds are kept. A bound
    // is computed only for an instance whose plan is read.
    const bounds::BoundCache* boundCache = nullptr;
};

struct SetEvaluateResult {
    Results results;
    int64_t feasible = 0;
    int64_t infeasible = 0; // read and checked
    int64_t unreadable = 0; // the solution file could not be read
    int64_t missing = 0;
    int64_t failedInstances = 0; // the instance file could not be read or rebuilt
    int64_t slidersOverridden = 0;
    std::vector<std::string> warnings; // one line each, in the set's order
    int64_t boundsComputed = 0;
    int64_t boundsFromCache = 0;
    int64_t boundsFromSet = 0;
    double boundSeconds = 0; // CPU seconds of the bounds computed
};

// Throws InputOutputError when the set or the solutions folder cannot be
// listed.
SetEvaluateResult evaluateSet(const SetEvaluateRequest& request);

} // namespace lrp::experiment
