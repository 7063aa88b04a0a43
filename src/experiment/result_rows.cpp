/*
 * Fills the cells of result tables from a solve's run record, a checker's evaluation or a set's
 * listing. solveRow builds a whole row and starts it with setInstanceCells, while the other
 * setters add to a row the caller owns. Sizes go through one helper, so solved and listed
 * instances share the same columns. A cell whose value is not known is left unset, not filled with
 * a zero that would read as a result.
 */
#include "experiment/result_rows.hpp"

#include "sets/manifest.hpp"

#include <cctype>
#include <map>

namespace lrp::experiment {

namespace {

void setSizeCells(ResultRow& row, const sets::InstanceStats& stats) {
    // Braces allow only conversions without loss: were a field to become a floating type, this
    // would stop compiling instead of cutting the value.
    row.set("nodes", int64_t{stats.nodes});
    row.set("arcs", int64_t{stats.arcs});
    row.set("depots", int64_t{stats.depots});
    row.set("task_nodes", int64_t{stats.taskNodes});
    row.set("required_sides", int64_t{stats.requiredSides});
}

// "TaskUnserved" or "task_unserved" -> "task_unserved".
std::string snakeCase(const std::string& name) {
    // Each capital after the first character gets an underscore, so a run of capitals is split up:
    // "ABCd" gives "a_b_cd".
    std::string out;
    for (char c : name) {
        // The cast is needed because std::isupper and std::tolower are undefined for negative char
        // values.
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (!out.empty()) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

void setInstanceCells(ResultRow& row, const InstanceIdentity& identity,
                      const sets::InstanceStats& stats) {
    row.set("file", identity.file);
    row.set("seed", int64_t{identity.seed});
    row.set("sliders", sets::slidersText(identity.sliders));
    row.set("sha256", identity.sha256);
    setSizeCells(row, stats);
}

void setListedCells(ResultRow& row, const SetEntry& entry) {
    row.set("file", entry.file);
    row.set("sliders", sets::slidersText(entry.sliders));
    // An entry without a listing has only its name and sliders to show; seed, hash and sizes stay
    // empty.
    if (!entry.listed) return;
    row.set("seed", int64_t{entry.listed->seed});
    row.set("sha256", entry.listed->sha256);
    setSizeCells(row, entry.listed->stats);
}

ResultRow solveRow(const InstanceIdentity& identity, const sets::InstanceStats& stats,
                   const RunRecord& record) {
    ResultRow row(ResultsKind::Solve);
    setInstanceCells(row, identity, stats);
    const ResultFigures& result = record.result;
    row.set("status", std::string(result.feasible ? "solved" : "no_plan"));
    row.set("feasible", result.feasible);
    // Cost, routes and gap belong to a plan, so a "no_plan" row leaves them empty. The lower bound
    // and the effort hold without one and are written either way.
    if (result.feasible) {
        row.set("cost", result.cost);
        row.set("opening_cost", result.openingCost);
        row.set("vehicle_cost", result.vehicleCost);
        row.set("length", result.length);
        row.set("routes", int64_t{result.routes});
        std::vector<int> depots;
        for (const OpenDepotFigures& depot : result.openDepots)
            depots.push_back(depot.depot);
        row.set("open_depots", depotList(depots));
        row.set("gap_percent", result.gapPercent);
    }
    row.set("lower_bound", result.lowerBound.total);
    const Effort& effort = record.effort;
    row.set("rounds", int64_t{effort.rounds});
    row.set("stopped_by", effort.stoppedBy);
    // Unset when the event did not happen; the empty cell keeps that apart from round 0.
    if (effort.firstFeasibleRound)
        row.set("first_feasible_round", int64_t{*effort.firstFeasibleRound});
    if (effort.bestRound) row.set("best_round", int64_t{*effort.bestRound});
    row.set("wall_seconds", effort.wallSeconds);
    row.set("cpu_seconds", effort.cpuSeconds);
    if (effort.firstFeasibleSeconds)
        row.set("first_feasible_seconds", *effort.firstFeasibleSeconds);
    if (effort.bestSeconds) row.set("best_seconds", *effort.bestSeconds);
    row.set("bound_seconds", effort.boundSeconds);
    row.set("bound_source", effort.boundSource);
    return row;
}

// Unlike solveRow, this writes the cost, routes and depots of an infeasible plan as well, since
// the checker has scored it.
void setEvaluationCells(ResultRow& row, const evaluate::Evaluation& evaluation,
                        problem::Cents lowerBound) {
    const bool feasible = evaluation.feasible();
    row.set("status", std::string(feasible ? "feasible" : "infeasible"));
    row.set("feasible", feasible);
    using problem::centsAsDouble;
    const double cost = centsAsDouble(evaluation.cost.total());
    row.set("cost", cost);
    row.set("opening_cost", centsAsDouble(evaluation.cost.openingCost));
    row.set("vehicle_cost", centsAsDouble(evaluation.cost.vehicleCost));
    row.set("length", centsAsDouble(evaluation.cost.length));
    row.set("routes", static_cast<int64_t>(evaluation.routes.size()));
    std::vector<int> depots;
    for (const evaluate::DepotFigures& depot : evaluation.openDepots)
        depots.push_back(depot.number);
    row.set("open_depots", depotList(depots));
    row.set("lower_bound", centsAsDouble(lowerBound));
    // An infeasible plan can cost less than the lower bound, so a gap would say nothing about it.
    if (feasible) row.set("gap_percent", problem::gapPercent(evaluation.cost.total(), lowerBound));
    row.set("findings", findingCounts(evaluation.findings));
}

// Depots 2 and 5 give "2 5". The order and any repeats are kept, and an empty list gives an empty
// text.
std::string depotList(const std::vector<int>& depots) {
    std::string text;
    for (int depot : depots) {
        text += text.empty() ? "" : " ";
        text += std::to_string(depot);
    }
    return text;
}

std::string findingCounts(const std::vector<evaluate::Finding>& findings) {
    std::map<int, int> counts; // by kind, in declaration order
    // Only kinds that make a plan infeasible are counted, and a kind enters the map with its first
    // finding, so none is listed with 0. Two findings of one kind and one of another give a text
    // like "task_unserved 2; other_kind 1".
    for (const evaluate::Finding& finding : findings)
        if (evaluate::makesInfeasible(finding.kind)) ++counts[static_cast<int>(finding.kind)];
    std::string text;
    for (const auto& [kind, count] : counts) {
        text += text.empty() ? "" : "; ";
        text += snakeCase(evaluate::kindName(static_cast<evaluate::FindingKind>(kind))) + " " +
                std::to_string(count);
    }
    return text;
}

} // namespace lrp::experiment
