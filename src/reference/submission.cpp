#include "reference/submission.hpp"

#include "evaluate/evaluation.hpp"
#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/instance_identity.hpp"
#include "experiment/number_text.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/set_listing.hpp"
#include "files/atomic_write.hpp"
#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "model/overlay_tables.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "sets/set_files.hpp"
#include "solve/lower_bound.hpp"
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

bool sameRoutes(const problem::Solution& a, const problem::Solution& b) {
    if (a.routes.size() != b.routes.size()) return false;
    for (std::size_t i = 0; i < a.routes.size(); ++i)
        if (a.routes[i].nodes != b.routes[i].nodes ||
            (a.routes[i].depot != 0 && b.routes[i].depot != 0 &&
             a.routes[i].depot != b.routes[i].depot))
            return false;
    return true;
}

std::string settingsText(const experiment::RunSettings& s) {
    std::string text;
    const auto add = [&](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    if (s.cpuTimeLimit) add("--cpu-time-limit " + experiment::fixedText(*s.cpuTimeLimit, 0));
    if (s.timeLimit) add("--time-limit " + experiment::fixedText(*s.timeLimit, 0));
    if (s.iterations) add("--iterations " + std::to_string(*s.iterations));
    add("--seed " + std::to_string(s.seed));
    const auto defaults = solve::parameterValues(solve::SearchParameters{});
    const auto values = solve::parameterValues(s.parameters);
    for (std::size_t i = 0; i < values.size() && i < defaults.size(); ++i)
        if (values[i].second != defaults[i].second)
            add("--param " + values[i].first + "=" + experiment::fixedText(values[i].second, 6));
    return text;
}

struct Examined {
    PlanOutcome outcome;
    std::optional<BestKnownRow> row; // when accepted
    std::string textForm, jsonForm;
};

Examined examine(const experiment::SetEntry& entry, const std::optional<std::string>& textPath,
                 const std::optional<std::string>& jsonPath, const BestKnownRow* known,
                 const SubmitRequest& request) {
    Examined result;
    result.outcome.instance = entry.file;
    const auto refuse = [&](const std::string& why) {
        result.outcome.text = why + "; nothing changed";
        return result;
    };
    const LoadedInstance city = loadInstanceFile(entry.path, entry.sliders);
    const experiment::InstanceIdentity identity =
        experiment::identityOfFile(entry.path, city.seed, entry.sliders);
    if (!entry.listed || entry.listed->sha256 != identity.sha256)
        throw InputOutputError::at(entry.path,
                                   "is not the file the library's manifest describes (SHA-256 "
                                   "differs); build the library again with reference/build.sh");

    std::optional<evaluate::ReadSolution> fromText, fromJson;
    std::optional<experiment::SolutionHeading> heading;
    std::string jsonBytes;
    try {
        if (textPath) fromText = evaluate::readSolution(*textPath);
        if (jsonPath) {
            fromJson = evaluate::readSolution(*jsonPath);
            jsonBytes = sets::readWholeFile(*jsonPath, uint64_t{64} << 20, sets::Links::Refuse);
            heading = experiment::readSolutionHeading(jsonBytes, *jsonPath);
        }
    } catch (const std::exception& failure) {
        return refuse("cannot be read (" + placedEnglishText(failure) + ")");
    }
    if (heading && heading->instance && heading->instance->sha256 != identity.sha256)
        return refuse("made for another instance (" + heading->instance->file + ", SHA-256 " +
                      heading->instance->sha256.substr(0, 12) + "..., not " +
                      identity.sha256.substr(0, 12) + "...)");
    if (fromText && fromJson && !sameRoutes(fromText->solution, fromJson->solution))
        return refuse("its route text and its JSON hold different routes");

    const problem::Solution& solution = fromText ? fromText->solution : fromJson->solution;
    if (textPath)
        result.textForm = sets::readWholeFile(*textPath, uint64_t{64} << 20, sets::Links::Refuse);
    else if (fitsRouteText(solution))
        result.textForm = problem::formatSolutionText(solution);
    if (heading && heading->run)
        result.jsonForm = jsonBytes;
    else if (jsonPath)
        result.jsonForm = jsonBytes;
    else
        result.jsonForm = evaluate::formatSolutionJson(solution);

    // Both forms as they will be stored, each through the checker.
    const problem::Problem problem = problem::buildProblem(*city.store);
    problem::ShortestPaths paths(problem);
    problem::Cents cost = 0;
    evaluate::Evaluation kept;
    for (const bool json : {false, true}) {
        if (!json && result.textForm.empty()) continue; // a plan beyond the route text
        const std::string& bytes = json ? result.jsonForm : result.textForm;
        problem::Solution form;
        std::vector<evaluate::Finding> findings;
        try {
            if (json)
                form = evaluate::parseSolutionJson(bytes, &findings);
            else
                form = (fromText ? fromText->solution : solution);
        } catch (const std::exception& failure) {
            return refuse("its JSON form cannot be read (" + placedEnglishText(failure) + ")");
        }
        evaluate::Evaluation evaluation =
            evaluate::evaluateSolution(problem, paths, form, std::move(findings));
        if (!evaluation.feasible())
            return refuse(std::string("infeasible by the checker in its ") +
                          (json ? "JSON" : "route text") + " form (" +
                          std::to_string(evaluation.findings.size()) +
                          " findings; lrpcity-cli "
                          "evaluate lists them)");
        if (json && !result.textForm.empty() && evaluation.cost.total() != cost)
            return refuse("its route text costs " + problem::formatCents(cost) +
                          " but its JSON form " + problem::formatCents(evaluation.cost.total()));
        if (!json || result.textForm.empty()) {
            cost = evaluation.cost.total();
            kept = std::move(evaluation);
        }
    }
    if (known && cost >= known->cost)
        return refuse("costs " + problem::formatCents(cost) + ", " +
                      (cost == known->cost ? "as much as" : "more than") + " the best-known " +
                      problem::formatCents(known->cost));

    BestKnownRow row;
    row.instance = entry.file;
    row.sha256 = identity.sha256;
    if (entry.listed) {
        row.nodes = entry.listed->stats.nodes;
        row.depots = entry.listed->stats.depots;
        row.taskNodes = entry.listed->stats.taskNodes;
        row.requiredSides = entry.listed->stats.requiredSides;
    }
    row.routes = static_cast<int64_t>(solution.routes.size());
    row.cost = cost;
    row.openingCost = kept.cost.openingCost;
    row.vehicleCost = kept.cost.vehicleCost;
    row.length = kept.cost.length;
    if (known && known->lowerBound) {
        row.lowerBound = known->lowerBound;
    } else {
        const solve::RoutingProblem routing = solve::routingProblemOf(problem, {});
        row.lowerBound = solve::computeLowerBound(routing, solve::ShortestPaths(routing)).total();
    }
    if (*row.lowerBound > cost)
        throw InputOutputError::at(entry.path,
                                   "the lower bound " + problem::formatCents(*row.lowerBound) +
                                       " is above the cost of a plan the checker accepts (" +
                                       problem::formatCents(cost) +
                                       "): a fault of the bound; please report it with this plan");
    const std::string program = heading && heading->run ? heading->run->programVersion : "";
    row.foundBy = !request.by.empty() && !program.empty() ? request.by + " with " + program
                  : !request.by.empty()                   ? request.by
                  : !program.empty()                      ? program
                                                          : "unknown";
    if (heading && heading->run) {
        row.settings = settingsText(heading->run->settings);
        row.cpuSeconds = heading->run->effort.cpuSeconds;
    }
    row.date = request.date;
    result.outcome.accepted = true;
    result.outcome.text =
        "new best-known " + problem::formatCents(cost) +
        (known ? " (was " + problem::formatCents(known->cost) + ", " +
                     experiment::fixedText(100.0 * static_cast<double>(cost - known->cost) /
                                               static_cast<double>(known->cost),
                                           2) +
                     " %)"
               : " (the first)");
    result.row = std::move(row);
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
    return folder.empty() ? "." : folder;
}

std::string planTextName(const std::string& instance) {
    return experiment::stemOf(instance) + ".txt";
}

std::string planJsonName(const std::string& instance) {
    return experiment::stemOf(instance) + ".json";
}

namespace {

SubmitResult submitLocked(const SubmitRequest& request) {
    const experiment::SetListing listing = experiment::listSet(request.library, kDefaultSliders);
    if (!listing.hasManifest)
        throw InputOutputError::at(request.library,
                                   "holds no manifest.json; build the library with "
                                   "reference/build.sh");
    std::vector<BestKnownRow> table;
    if (fs::exists(fs::symlink_status(request.table))) table = readBestKnown(request.table);
    std::map<std::string, std::size_t> rowOf;
    for (std::size_t i = 0; i < table.size(); ++i)
        rowOf[table[i].instance] = i;

    SubmitResult result;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<BestKnownRow> newRows;
    std::vector<std::string> stale; // route texts of plans that now have none
    for (const experiment::SetEntry& entry : listing.entries) {
        const auto textPath = formPath(request.plans, planTextName(entry.file));
        const auto jsonPath = formPath(request.plans, planJsonName(entry.file));
        if (!textPath && !jsonPath) continue;
        const auto known = rowOf.find(entry.file);
        Examined examined =
            examine(entry, textPath, jsonPath,
                    known == rowOf.end() ? nullptr : &table[known->second], request);
        if (examined.row) {
            if (known != rowOf.end())
                table[known->second] = *examined.row;
            else
                newRows.push_back(*examined.row);
            if (examined.textForm.empty())
                stale.push_back(sets::pathInFolder(request.store, planTextName(entry.file)));
            else
                files.emplace_back(sets::pathInFolder(request.store, planTextName(entry.file)),
                                   examined.textForm);
            files.emplace_back(sets::pathInFolder(request.store, planJsonName(entry.file)),
                               examined.jsonForm);
        }
        result.outcomes.push_back(std::move(examined.outcome));
    }
    if (files.empty()) return result;
    // Rows in the library's order, whatever order they were found in.
    for (BestKnownRow& row : newRows)
        table.push_back(std::move(row));
    std::map<std::string, std::size_t> order;
    for (std::size_t i = 0; i < listing.entries.size(); ++i)
        order[listing.entries[i].file] = i;
    std::stable_sort(table.begin(), table.end(), [&](const BestKnownRow& a, const BestKnownRow& b) {
        const auto ia = order.find(a.instance), ib = order.find(b.instance);
        const std::size_t na = ia == order.end() ? order.size() : ia->second;
        const std::size_t nb = ib == order.end() ? order.size() : ib->second;
        return na < nb;
    });
    std::error_code error;
    fs::create_directories(request.store, error);
    files.emplace_back(request.table, formatBestKnown(table));
    writeFilesAtomically(files);
    for (const auto& [path, bytes] : files)
        result.written.push_back(path);
    // The old best's route text would contradict the table: gone once the
    // table names the new plan.
    for (const std::string& path : stale)
        fs::remove(path, error);
    return result;
}

} // namespace

SubmitResult submitPlans(const SubmitRequest& request) {
    // The table is read, compared with and written under the lock, so that a
    // second submit cannot write over the first's improvements unseen.
    sets::SetFolder tableFolder(tableFolderOf(request.table), true);
    try {
        tableFolder.lock();
        SubmitResult result = submitLocked(request);
        if (result.written.empty()) tableFolder.discardIfUnused();
        return result;
    } catch (...) {
        tableFolder.discardIfUnused();
        throw;
    }
}

} // namespace lrp::reference
