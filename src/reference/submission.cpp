/*
 * Takes submitted plans into the best-known table when they are cheaper than what it holds.
 * submitPlans locks the table's folder and submitLocked walks the frozen manifest, passing each
 * instance that has a plan to examine(), which reads the plan, checks it and builds its new row. A
 * Refusal ends the work on one plan and becomes its line of output, while other errors end the
 * whole submit. Accepted rows and plan files are gathered first and applied as one change at the
 * end, so an error during the walk leaves none of this submit's plans half stored.
 */
#include "reference/submission.hpp"

#include "evaluate/evaluation.hpp"
#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/recorded_solution.hpp"
#include "files/atomic_write.hpp"
#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "model/overlay_tables.hpp"
#include "problem/gap.hpp"
#include "problem/number_text.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "reference/bound_method.hpp"
#include "reference/table_group.hpp"
#include "sets/library_digest.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"
#include "solve/problem_view.hpp"
#include "solve/shortest_paths.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace lrp::reference {

namespace fs = std::filesystem;

namespace {

// A submitted form: absent, or a regular file (a link or anything else is
// refused by name, never followed).
std::optional<std::string> formPath(const std::string& folder, const std::string& name) {
    const std::string path = sets::pathInFolder(folder, name);
    struct stat info {};
    // lstat looks at the name itself, so a link is seen as a link. A failure of any kind counts as
    // the form not being submitted.
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISREG(info.st_mode))
        throw InputOutputError::at(path, "is not a regular file; a submitted plan must be one");
    return path;
}

// Whether the route text can hold the plan: 50 routes of 441 nodes at most.
// A plan beyond that is kept in its JSON form alone.
bool fitsRouteText(const problem::Solution& solution) {
    if (solution.routes.size() > static_cast<std::size_t>(kMaxRoutes)) return false;
    for (const problem::Route& route : solution.routes)
        if (route.nodes.size() > static_cast<std::size_t>(kMaxRouteLen)) return false;
    return true;
}

// Routes are compared in order, so the same routes listed in another order count as different. A
// depot of 0 stands for one not given and agrees with anything: 0 and 3 match, 2 and 3 do not.
bool sameRoutes(const problem::Solution& a, const problem::Solution& b) {
    if (a.routes.size() != b.routes.size()) return false;
    for (std::size_t i = 0; i < a.routes.size(); ++i)
        if (a.routes[i].nodes != b.routes[i].nodes ||
            (a.routes[i].depot != 0 && b.routes[i].depot != 0 &&
             a.routes[i].depot != b.routes[i].depot))
            return false;
    return true;
}

// Writes a run's settings as command-line options. The seed is written even when nothing else is;
// a CPU limit of 60 with seed 7 and default parameters gives "--cpu-time-limit 60 --seed 7".
std::string settingsText(const experiment::RunSettings& s) {
    std::string text;
    const auto add = [&](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    if (s.cpuTimeLimit) add("--cpu-time-limit " + problem::fixedText(*s.cpuTimeLimit, 0));
    if (s.timeLimit) add("--time-limit " + problem::fixedText(*s.timeLimit, 0));
    if (s.iterations) add("--iterations " + std::to_string(*s.iterations));
    add("--seed " + std::to_string(s.seed));
    // Both lists come from the same function, so they are compared by position, and only
    // parameters that differ from the defaults are named.
    const auto defaults = solve::parameterValues(solve::SearchParameters{});
    const auto values = solve::parameterValues(s.parameters);
    for (std::size_t i = 0; i < values.size() && i < defaults.size(); ++i)
        if (values[i].second != defaults[i].second)
            add("--param " + values[i].first + "=" + problem::fixedText(values[i].second, 6));
    return text;
}

// The library's instance of one frozen row, known to be that instance: its
// bytes have the SHA-256 the frozen manifest and the table's row give.
struct LibraryInstance {
    sets::ManifestRow frozen;
    std::string path;
};

void checkIdentity(const LibraryInstance& instance, const std::string& frozenManifest,
                   const BestKnownRow* known) {
    const std::string sha256 = sets::digestFile(instance.path, 0, sets::Links::Refuse).sha256;
    const std::string again = "; build the library again with reference/build.sh";
    // This and the next mismatch throw InputOutputError rather than Refusal: with the wrong
    // instance on disk no verdict on the plan would mean anything, so the whole submit stops.
    if (sha256 != instance.frozen.sha256)
        throw InputOutputError::at(instance.path,
                                   "is not the library's instance of that name (its SHA-256 is not "
                                   "the one " +
                                       frozenManifest + " gives)" + again);
    // The file already agrees with the manifest here, so a difference means that the table and the
    // manifest disagree.
    if (known && known->sha256 != sha256)
        throw InputOutputError::at(instance.path, "is not the instance the best-known table's row "
                                                  "names (SHA-256 differs)" +
                                                      again);
}

// A plan as submitted: the forms given, read.
struct SubmittedPlan {
    std::optional<std::string> textPath, jsonPath;
    std::optional<evaluate::ReadSolution> fromText, fromJson;
    // Read from the JSON form alone; a plan given as route text has no heading, and so no run
    // record.
    std::optional<experiment::SolutionHeading> heading;
    // The files' contents as given, kept so that checkPlan can store them unchanged instead of
    // writing them anew.
    std::string textBytes, jsonBytes;
    // Needs at least one form to have been read, which holds because submitLocked skips an
    // instance with neither. With both given the route text wins, which is harmless once checkPlan
    // has found their routes equal.
    const problem::Solution& solution() const {
        return fromText ? fromText->solution : fromJson->solution;
    }
};

// The plan's two forms as they will be stored, each checked, and its cost.
struct CheckedPlan {
    std::string textForm; // empty for a plan beyond the route text
    std::string jsonForm;
    problem::Cents cost = 0;
    evaluate::Evaluation evaluation;
};

// Why a plan changes nothing, for its line of output.
struct Refusal {
    // Not derived from std::exception, so handlers for that type let it through to examine(),
    // which turns it into the plan's outcome.
    std::string why;
};

// Any failure to read a form refuses the plan as a whole: a good route text does not rescue an
// unreadable JSON beside it.
SubmittedPlan readPlan(const std::optional<std::string>& textPath,
                       const std::optional<std::string>& jsonPath) {
    SubmittedPlan plan{textPath, jsonPath, {}, {}, {}, {}, {}};
    try {
        if (textPath) {
            plan.fromText = evaluate::readSolution(*textPath);
            plan.textBytes =
                sets::readWholeFile(*textPath, evaluate::kMaxJsonBytes, sets::Links::Refuse);
        }
        if (jsonPath) {
            plan.fromJson = evaluate::readSolution(*jsonPath);
            plan.jsonBytes =
                sets::readWholeFile(*jsonPath, evaluate::kMaxJsonBytes, sets::Links::Refuse);
            plan.heading = experiment::readSolutionHeading(plan.jsonBytes, *jsonPath);
        }
    } catch (const std::exception& failure) {
        throw Refusal{"cannot be read (" + placedEnglishText(failure) + ")"};
    }
    return plan;
}

// The forms of a plan through the checker on the library's instance: those
// given as they are, the one not given written from the other. A form the
// user did not give is named as written from the other.
CheckedPlan checkPlan(const SubmittedPlan& plan, const std::string& sha256,
                      const problem::Problem& problem) {
    const auto& heading = plan.heading;
    // Possible only when the JSON names its instance. Without that name nothing is refused here,
    // and the plan is judged by the checker alone.
    if (heading && heading->instance && heading->instance->sha256 != sha256)
        throw Refusal{"made for another instance (" + heading->instance->file + ", SHA-256 " +
                      heading->instance->sha256.substr(0, 12) + "..., not " + sha256.substr(0, 12) +
                      "...)"};
    if (plan.fromText && plan.fromJson &&
        !sameRoutes(plan.fromText->solution, plan.fromJson->solution))
        throw Refusal{"its route text and its JSON hold different routes"};
    CheckedPlan checked;
    if (plan.textPath)
        checked.textForm = plan.textBytes;
    else if (fitsRouteText(plan.solution()))
        checked.textForm = problem::formatSolutionText(plan.solution());
    checked.jsonForm =
        plan.jsonPath ? plan.jsonBytes : evaluate::formatSolutionJson(plan.solution());

    problem::ShortestPaths paths(problem);
    // The forms given first, so that a refusal names what the user gave.
    const bool textFirst = plan.textPath.has_value();
    std::optional<evaluate::Evaluation> textCheck, jsonCheck;
    // With a route text the pair is {false, true}, so the text is checked before the JSON; with
    // JSON alone it is {true, false}.
    for (const bool json : {!textFirst, textFirst}) {
        if (!json && checked.textForm.empty()) continue; // a plan beyond the route text
        const bool given = json ? plan.jsonPath.has_value() : plan.textPath.has_value();
        const std::string form = json ? "JSON solution" : "route text";
        const std::string named = given ? "its " + form
                                        : "its " + form + " (written from the " +
                                              (json ? "route text" : "JSON solution") + ")";
        problem::Solution routes;
        std::vector<evaluate::Finding> findings;
        try {
            // The JSON is parsed from the very bytes that will be stored, even when they were
            // written just above, so a form that does not read back is refused before it reaches
            // the store. What the parser notes in findings goes on into the evaluation and can
            // make the plan infeasible.
            routes = json            ? evaluate::parseSolutionJson(checked.jsonForm, &findings)
                     : plan.fromText ? plan.fromText->solution
                                     : plan.solution();
        } catch (const std::exception& failure) {
            throw Refusal{named + " cannot be read (" + placedEnglishText(failure) + ")"};
        }
        evaluate::Evaluation evaluation =
            evaluate::evaluateSolution(problem, paths, routes, std::move(findings));
        if (!evaluation.feasible())
            throw Refusal{"infeasible by the checker: " + named + " has " +
                          std::to_string(evaluation.findings.size()) +
                          " findings (lrpcity-cli evaluate lists them)"};
        (json ? jsonCheck : textCheck) = std::move(evaluation);
    }
    // The two forms may agree on their routes and still differ in cost, for instance when only one
    // of them names a depot. The table has room for one cost, so such a plan is refused.
    if (textCheck && jsonCheck && textCheck->cost.total() != jsonCheck->cost.total())
        throw Refusal{"its route text costs " + problem::formatCents(textCheck->cost.total()) +
                      " but its JSON form " + problem::formatCents(jsonCheck->cost.total())};
    // The loop can skip the route text but not the JSON, so when textCheck is empty jsonCheck is
    // set.
    checked.evaluation = std::move(textCheck ? *textCheck : *jsonCheck);
    checked.cost = checked.evaluation.cost.total();
    return checked;
}

// The table's row for a plan that is better: its figures, the bound kept
// (or computed for a first plan) and who found it. A row the table's reader
// would refuse (a run record's figures out of range, text a CSV reader would
// split) is a refusal, before anything is written.
BestKnownRow rowOf(const LibraryInstance& instance, const SubmittedPlan& plan,
                   const CheckedPlan& checked, const BestKnownRow* known,
                   const problem::Problem& problem, const SubmitRequest& request) {
    BestKnownRow row;
    row.instance = instance.frozen.file;
    row.sha256 = instance.frozen.sha256;
    row.nodes = instance.frozen.stats.nodes;
    row.depots = instance.frozen.stats.depots;
    row.taskNodes = instance.frozen.stats.taskNodes;
    row.requiredSides = instance.frozen.stats.requiredSides;
    row.routes = static_cast<int64_t>(plan.solution().routes.size());
    row.cost = checked.cost;
    row.openingCost = checked.evaluation.cost.openingCost;
    row.vehicleCost = checked.evaluation.cost.vehicleCost;
    row.length = checked.evaluation.cost.length;
    // A lower bound belongs to the instance and not to the plan, so it stays valid when a cheaper
    // plan arrives; checkIdentity has made sure that the instance is the same. A known row without
    // a bound gets one computed, like a first plan.
    if (known && known->lowerBound) {
        row.lowerBound = known->lowerBound;
        row.boundMethod = known->boundMethod;
        row.boundNodes = known->boundNodes;
        row.boundSeconds = known->boundSeconds;
    } else {
        const solve::RoutingProblem routing = solve::routingProblemOf(problem, {});
        const ComputedBound computed =
            computeBound(routing, solve::ShortestPaths(routing), solve::RelaxationLimits{},
                         instance.path, false);
        row.lowerBound = computed.bound;
        row.boundMethod = computed.method;
        row.boundNodes = computed.nodes;
        row.boundSeconds = problem::roundedTo(computed.cpuSeconds, 1);
    }
    // A bound equal to the cost passes: the plan is then optimal. One above the cost contradicts a
    // plan the checker accepted, so the plan is not blamed, and the InputOutputError ends the
    // whole submit.
    if (*row.lowerBound > checked.cost)
        throw InputOutputError::at(instance.path,
                                   "the lower bound " + problem::formatCents(*row.lowerBound) +
                                       " is above the cost of a plan the checker accepts (" +
                                       problem::formatCents(checked.cost) +
                                       "): a fault of the bound; please report it with this plan");
    const auto& heading = plan.heading;
    // Empty when the plan came as route text alone or its JSON has no run record.
    const std::string program = heading && heading->run ? heading->run->programVersion : "";
    // Joins whichever of the two names are there: a submitter "A" and a program "P" give "A with
    // P", one of them alone stands by itself, and neither gives "unknown".
    row.foundBy = !request.by.empty() && !program.empty() ? request.by + " with " + program
                  : !request.by.empty()                   ? request.by
                  : !program.empty()                      ? program
                                                          : "unknown";
    // Without a run record the settings and the CPU time keep the row's defaults.
    if (heading && heading->run) {
        row.settings = settingsText(heading->run->settings);
        row.cpuSeconds = problem::roundedTo(heading->run->effort.cpuSeconds, 1);
    }
    row.date = request.date;
    // Turned into a Refusal so that a row the table cannot hold costs only this plan and not the
    // whole submit.
    try {
        checkBestKnownRow(row);
    } catch (const InputOutputError& refused) {
        throw Refusal{"its row would not read back from the table (" + englishText(refused) + ")"};
    }
    return row;
}

// What examine() found for one plan. The row and the two forms are filled only on acceptance; the
// outcome is filled either way.
struct Examined {
    PlanOutcome outcome;
    std::optional<BestKnownRow> row; // when accepted
    std::string textForm, jsonForm;
};

// Takes one plan from its files to a verdict. `known` is the table's present row, or null when the
// instance has none, in which case any feasible plan whose row can be stored is accepted. It
// writes nothing itself; submitLocked stores what it returns.
Examined examine(const LibraryInstance& instance, const std::string& frozenManifest,
                 const std::optional<std::string>& textPath,
                 const std::optional<std::string>& jsonPath, const BestKnownRow* known,
                 const SubmitRequest& request) {
    Examined result;
    result.outcome.instance = instance.frozen.file;
    // Outside the try block and before the plan is read: a wrong instance file is no fault of the
    // plan and must not end as its refusal.
    checkIdentity(instance, frozenManifest, known);
    try {
        const SubmittedPlan plan = readPlan(textPath, jsonPath);
        const LoadedInstance city = loadInstanceFile(instance.path, instance.frozen.sliders);
        const problem::Problem problem = problem::buildProblem(*city.store);
        CheckedPlan checked = checkPlan(plan, instance.frozen.sha256, problem);
        // A plan must be strictly cheaper, so an equal cost keeps the row and the finder already
        // there. The test comes before rowOf, which may have to compute a lower bound, so a plan
        // that does not improve is spared that work.
        if (known && checked.cost >= known->cost)
            throw Refusal{"costs " + problem::formatCents(checked.cost) + ", " +
                          (checked.cost == known->cost ? "as much as" : "more than") +
                          " the best-known " + problem::formatCents(known->cost)};
        result.row = rowOf(instance, plan, checked, known, problem, request);
        result.textForm = std::move(checked.textForm);
        result.jsonForm = std::move(checked.jsonForm);
    } catch (const Refusal& refusal) {
        // The refusals are thrown before result.row is assigned, so the row stays empty and
        // submitLocked takes nothing from this plan.
        result.outcome.text = refusal.why + "; nothing changed";
        return result;
    }
    result.outcome.accepted = true;
    result.outcome.text =
        "new best-known " + problem::formatCents(result.row->cost) +
        (known
             ? " (was " + problem::formatCents(known->cost) + ", " +
                   problem::fixedText(problem::gapPercent(result.row->cost, known->cost), 2) + " %)"
             : " (the first)");
    return result;
}

} // namespace

int SubmitResult::accepted() const {
    int count = 0;
    for (const PlanOutcome& outcome : outcomes)
        count += outcome.accepted ? 1 : 0;
    return count;
}

std::string tableFolderOf(const std::string& table) {
    const std::string folder = fs::path(table).parent_path().string();
    // A bare file name has no parent path: "table.csv" gives ".", while "ref/table.csv" gives
    // "ref".
    return folder.empty() ? "." : folder;
}

// The same name serves for the submitted file and for the stored one, so it must not change for
// one side alone.
std::string planTextName(const std::string& instance) {
    return sets::stemOf(instance) + ".txt";
}

std::string planJsonName(const std::string& instance) {
    return sets::stemOf(instance) + ".json";
}

namespace {

// Expects the caller to hold the lock on the table's folder, since it reads the table, compares
// with it and replaces it.
SubmitResult submitLocked(const SubmitRequest& request) {
    SubmitResult result;
    // What a killed run left is finished before the table is read.
    result.finished = finishPendingChange(request.table, request.store);
    const std::string frozenManifest = sets::pathInFolder(request.frozen, "manifest.json");
    const sets::Manifest frozen = sets::readManifest(request.frozen);
    std::vector<BestKnownRow> table;
    // A missing table is an empty one, so the first submit creates it. The name is looked at
    // without following links, so a dangling link is not mistaken for a missing table but goes to
    // the reader.
    if (fs::exists(fs::symlink_status(request.table))) table = readBestKnown(request.table);
    // Maps an instance to its position in the table. The table keeps its length and order during
    // the loop below, as new rows wait in newRows, so the positions stay right until the sort.
    std::map<std::string, std::size_t> rowOf;
    for (std::size_t i = 0; i < table.size(); ++i)
        rowOf[table[i].instance] = i;

    // The table's bytes stay empty until the rows are final; they are filled in just before the
    // change is applied.
    TableChange change{request.table, "", request.store, {}};
    std::vector<BestKnownRow> newRows;
    // The manifest drives the search: a file in the plans folder whose name fits no frozen
    // instance is not looked at and gets no outcome.
    for (const sets::ManifestRow& frozenRow : frozen.rows) {
        const auto textPath = formPath(request.plans, planTextName(frozenRow.file));
        const auto jsonPath = formPath(request.plans, planJsonName(frozenRow.file));
        // An instance without a plan leaves no outcome, so the result lists the plans that were
        // examined and not the whole library.
        if (!textPath && !jsonPath) continue;
        const LibraryInstance instance{frozenRow,
                                       sets::pathInFolder(request.library, frozenRow.file)};
        const auto known = rowOf.find(frozenRow.file);
        Examined examined =
            examine(instance, frozenManifest, textPath, jsonPath,
                    known == rowOf.end() ? nullptr : &table[known->second], request);
        if (examined.row) {
            if (known != rowOf.end())
                table[known->second] = *examined.row;
            else
                newRows.push_back(*examined.row);
            // The old best's route text would contradict the table: gone
            // once the table names a plan kept as JSON alone.
            change.plans.emplace_back(planTextName(frozenRow.file),
                                      examined.textForm.empty()
                                          ? std::nullopt
                                          : std::optional<std::string>(examined.textForm));
            change.plans.emplace_back(planJsonName(frozenRow.file), examined.jsonForm);
        }
        // Refused plans are listed as well, with the reason as their text.
        result.outcomes.push_back(std::move(examined.outcome));
    }
    // With nothing accepted the table is left as it is, neither sorted nor rewritten. The result
    // can still report a pending change finished at the start.
    if (change.plans.empty()) return result;
    // Rows in the frozen manifest's order, whatever order they were found in.
    for (BestKnownRow& row : newRows)
        table.push_back(std::move(row));
    std::map<std::string, std::size_t> order;
    for (std::size_t i = 0; i < frozen.rows.size(); ++i)
        order[frozen.rows[i].file] = i;
    std::stable_sort(table.begin(), table.end(), [&](const BestKnownRow& a, const BestKnownRow& b) {
        const auto ia = order.find(a.instance), ib = order.find(b.instance);
        // A row whose instance the manifest does not list ranks after those it does, and the
        // stable sort keeps such rows in their old order. With a manifest of A, B and a table of
        // X, B plus a new A, the ranks are 2, 1 and 0, which gives A, B, X.
        const std::size_t na = ia == order.end() ? order.size() : ia->second;
        const std::size_t nb = ib == order.end() ? order.size() : ib->second;
        return na < nb;
    });
    // Must follow the merge and the sort, because these bytes are what becomes the table.
    change.tableBytes = formatBestKnown(table);
    // The table and the plan files go in as one change, because a row and the stored plan it
    // describes have to agree. A run killed during this step is completed by finishPendingChange
    // at the start of the next submit.
    applyTableChange(change);
    // Entries without bytes are removals and are not reported as written.
    for (const auto& [name, bytes] : change.plans)
        if (bytes) result.written.push_back(sets::pathInFolder(request.store, name));
    result.written.push_back(request.table);
    return result;
}

} // namespace

SubmitResult submitPlans(const SubmitRequest& request) {
    // The table is read, compared with and written under the lock, so that a
    // second submit cannot write over the first's improvements unseen.
    sets::SetFolder tableFolder(tableFolderOf(request.table), true);
    try {
        // Inside the try block, so that a failure to get the lock passes through the same clean-up
        // as a failed submit.
        tableFolder.lock();
        SubmitResult result = submitLocked(request);
        // A finished pending change counts as use of the folder even when this submit wrote
        // nothing itself.
        if (result.written.empty() && result.finished.empty()) tableFolder.discardIfUnused();
        return result;
    } catch (...) {
        tableFolder.discardIfUnused();
        throw;
    }
}

} // namespace lrp::reference
