#pragma once
// Results of parts of an experiment run apart (a cluster's tasks, other
// machines), merged like manifests; and two results compared, so that a
// run can be checked against another (one machine against a cluster, a
// reader's rerun against the published table).
#include "experiment/results_file.hpp"

#include <string>
#include <vector>

namespace lrp::experiment {

// Each input is a part's results folder or its results.json. Rows keep the
// inputs' order. All parts must be of one kind, and `solve` parts of the
// same settings. An instance file in two parts is kept once when both rows
// agree (but for the run-dependent columns); otherwise InputOutputError
// names both parts, the file and the columns.
Results mergeResults(const std::vector<std::string>& inputs, const std::string& programVersion,
                     const std::string& commandLine);

// Writes results.json and results.csv into `folder` (created when missing);
// existing ones are replaced only when `replace`.
void writeMergedResults(const Results& results, const std::string& folder, bool replace);

// One line per difference: rows only one side has, rows that differ (the
// columns named; run-dependent ones are not compared), kinds or settings that
// differ. Rows are matched by file.
std::vector<std::string> compareResults(const Results& a, const Results& b,
                                        const std::string& nameA, const std::string& nameB);

} // namespace lrp::experiment
