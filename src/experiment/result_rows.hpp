#pragma once
// Filling the rows of the results tables from what a run or a check found.
#include "evaluate/evaluation.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/result_table.hpp"
#include "experiment/run_record.hpp"
#include "experiment/set_listing.hpp"
#include "sets/instance_stats.hpp"

#include <optional>
#include <string>

namespace lrp::experiment {

// The instance's columns: file, seed, sliders, SHA-256 and sizes.
void setInstanceCells(ResultRow& row, const InstanceIdentity& identity,
                      const sets::InstanceStats& stats);

// What is known of an instance that could not be read: its name and
// sliders, and the rest from its manifest row when it has one.
void setListedCells(ResultRow& row, const SetEntry& entry);

// A solver's run, from its record: status "solved" or "no_plan".
ResultRow solveRow(const InstanceIdentity& identity, const sets::InstanceStats& stats,
                   const RunRecord& record);

// The outcome columns of a scored solution (status, feasible, cost and its
// parts, routes, open depots, findings), and the bound with the gap.
void setEvaluationCells(ResultRow& row, const evaluate::Evaluation& evaluation,
                        problem::Cents lowerBound);

// "3 4 6".
std::string depotList(const std::vector<int>& depots);

// "task_unserved 2; route_overloaded 1": the findings that make a plan
// infeasible, by kind, in the order the kinds are declared.
std::string findingCounts(const std::vector<evaluate::Finding>& findings);

} // namespace lrp::experiment
