#pragma once
// Solving one instance file the one way both `solve` and the set runs do:
// rebuild the instance, search, have the checker score the plan in both of
// its forms, and keep the whole as a run record.
#include "bounds/bound_supply.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/run_record.hpp"
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "sets/instance_stats.hpp"
#include "solve/self_check.hpp"
#include "solve/solver.hpp"
#include "source/instance_format.hpp"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace lrp::experiment {

struct InstanceSolveRequest {
    std::string path;
    std::optional<source::InstanceFormat> format; // none: told by the file's content
    SliderPositions sliders = kDefaultSliders;
    bool slidersAssumed = false; // neither given nor listed: said in the record
    BodyCheck bodyCheck = BodyCheck::Refuse;
    RunSettings settings;
    std::string programVersion;
    // Set from elsewhere (a signal, a window's button): the search ends and
    // the best plan so far is kept. May be null.
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const solve::SearchProgress&)> progress;
    // While the relaxation's helper process runs (may set `stop`).
    std::function<void()> waiting;
    // The plan must fit the route text (50 routes, 441 nodes per route); a
    // plan written as JSON alone need not.
    bool textLimits = true;
    // Where a bound computed before may be kept (a set's table, the cache);
    // a bound computed now goes into the cache.
    bounds::BoundSources boundSources;
};

struct SolvedInstance {
    InstanceIdentity identity;
    sets::InstanceStats stats;
    solve::SolveOutcome outcome;
    solve::SelfCheck check; // scored only when a plan was found
    RunRecord record;
    // One line each, in English: a bound read from a file that was not used
    // (naming the file), the relaxation's failure.
    std::vector<std::string> boundWarnings;
    // A plan was found and the checker accepts both of its forms: only then
    // may it be written.
    bool writable() const { return outcome.found && check.faults.empty(); }
};

// The figures the checker gives a plan (feasible when both its forms pass),
// beside the lower bound found for it. A kept plan's record is trusted only
// when these, computed again, are the figures it lists.
ResultFigures checkedFigures(const solve::SelfCheck& check, const BoundFigures& lowerBound);

// The record's effort and operator counters from the solver's own account
// (its clocks count from the start of the solve).
Effort effortOf(const solve::SearchEffort& spent);
std::vector<OperatorCounts> operatorsOf(const solve::SearchEffort& spent);

// A city file or a classic benchmark file (identity and stats say which).
// Throws what loading the file throws (InputOutputError, InstanceBodyError,
// DepotLimitError...) and ArgumentError naming --depots for a depot the
// instance does not have.
SolvedInstance solveInstanceFile(const InstanceSolveRequest& request);

// The search, the checker and the run record on a problem already built (the
// Python module holds its instances so): `request.path`, `sliders` and
// `bodyCheck` are not read, the depots are not checked, and `identity` and
// `stats` are left empty. `instanceSha256` (the file's, with `sliders`)
// keys the bound in `request.boundSources`; empty: the bound is computed and
// not kept.
SolvedInstance solveBuiltProblem(const problem::Problem& problem,
                                 const InstanceSolveRequest& request,
                                 const std::string& instanceSha256 = {});

// The route text and the JSON solution with its record, written as one
// group: both or neither. Throws InputOutputError naming the file.
void writeSolvedInstance(const SolvedInstance& solved, const std::string& textPath,
                         const std::string& jsonPath);

} // namespace lrp::experiment
