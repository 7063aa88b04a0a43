#pragma once
// The JSON solution as `solve` writes it: the instance it belongs to, the
// routes (as every JSON solution holds them) and the run record.
//
//   {"instance": {"file", "seed", "sliders", "sha256"},
//    "routes": [...],
//    "run": {"program_version", "settings", "result", "effort", "trace"}}
//
// Another solver's JSON solution may name its instance the same way;
// `instance` and `run` are optional for the checker.
#include "experiment/instance_identity.hpp"
#include "experiment/run_record.hpp"
#include "problem/solution.hpp"
#include "sets/set_files.hpp"

#include <optional>
#include <string>

namespace lrp::experiment {

std::string formatRecordedSolution(const InstanceIdentity& instance,
                                   const problem::Solution& solution, const RunRecord& record);

struct SolutionHeading {
    std::optional<InstanceIdentity> instance;
    std::optional<RunRecord> run;
};

// The "instance" and "run" members of a JSON solution's text, when present.
// Throws InputOutputError starting with `source` when the text is not a JSON
// object or either member is malformed.
SolutionHeading readSolutionHeading(const std::string& text, const std::string& source);

// A plan may be scored or drawn on another instance than the one its JSON
// names (the user may mean it), but never silently: the warning to give
// ("plan.json: made for one.dat (seed 1, not 2 of two.dat)"), or one that
// its heading cannot be read; empty for route text, for a JSON plan naming
// no instance, and for one naming this one. `links` as the plan was reached.
std::string otherInstanceWarning(const std::string& solutionPath, const InstanceIdentity& actual,
                                 const std::string& instancePath, sets::Links links);

} // namespace lrp::experiment
