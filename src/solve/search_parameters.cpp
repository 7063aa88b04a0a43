#include "solve/search_parameters.hpp"

#include "model/errors.hpp"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <variant>

namespace lrp::solve {
namespace {

using Field =
    std::variant<int SearchParameters::*, long SearchParameters::*, double SearchParameters::*>;

struct Entry {
    ParameterInfo info;
    Field field;
};

const std::vector<Entry>& entries() {
    using P = SearchParameters;
    static const std::vector<Entry> table{
        {{"neighbours", "tasks each task is tried against in the descent", 1, 1000, true},
         &P::neighbours},
        {{"acceptance", "a round's plan replaces the current one when at most this share dearer", 0,
          1, false},
         &P::acceptance},
        {{"acceptance_end",
          "the acceptance threshold when the limit is reached, moving there linearly; -1: "
          "the threshold stays",
          -1, 1, false},
         &P::acceptanceEnd},
        {{"restart_rounds", "rounds without a new best before the search goes back to the best", 1,
          1e9, true},
         &P::restartRounds},
        {{"depot_room", "first plan: open depots holding this many times the total quantity", 1,
          100, false},
         &P::depotRoom},
        {{"construction_attempts", "first plans tried before the search gives up", 1, 1000, true},
         &P::constructionAttempts},
        {{"weight_open_depot", "perturbation: weight of moving a route onto a closed depot", 0, 1e6,
          true},
         &P::weightOpenDepot},
        {{"weight_close_depot", "perturbation: weight of closing an open depot", 0, 1e6, true},
         &P::weightCloseDepot},
        {{"weight_random_removal", "perturbation: weight of removing random tasks", 0, 1e6, true},
         &P::weightRandomRemoval},
        {{"weight_related_removal", "perturbation: weight of removing a task and tasks near it", 0,
          1e6, true},
         &P::weightRelatedRemoval},
        {{"removal_least", "perturbation: tasks removed at least", 1, 1e6, true}, &P::removalLeast},
        {{"removal_share", "perturbation: share of the tasks removed at most beyond the least", 0,
          1, false},
         &P::removalShare},
        {{"removal_most", "perturbation: tasks removed at most beyond the least", 1, 1e6, true},
         &P::removalMost},
        {{"excess_weight",
          "cents per unit of load over a route's or depot's capacity, at first (the search "
          "adjusts it); 0 keeps capacities hard",
          0, 1e9, true},
         &P::excessWeight},
        {{"feasible_share", "wanted share of plans within capacity after a descent", 0, 1, false},
         &P::feasibleShare},
        {{"weight_update_rounds", "rounds between adjustments of the excess weight", 1, 1e9, true},
         &P::weightUpdateRounds},
        {{"depot_trial_every",
          "rounds between trials of closing, opening or swapping depots; 0: no trials", 0, 1e9,
          true},
         &P::depotTrialEvery},
        {{"depot_trial_rounds", "rounds a depot trial lasts unless it finds a new best", 1, 1e9,
          true},
         &P::depotTrialRounds},
        {{"relaxation_start",
          "1: after the first plan, go on from a plan opening the depots of the lower bound's "
          "relaxation (solved then, within the search's time); 0: no",
          0, 1, true},
         &P::relaxationStart},
        {{"fix_depots_at",
          "share of the round, time or CPU limit after which the best plan's open depots are "
          "kept and only the routes change; 0: never",
          0, 1, false},
         &P::fixDepotsAt},
        {{"bound_nodes",
          "lower bound: branch-and-bound nodes for its relaxation of depots, vehicles and "
          "driving; 0: the separate bounds only",
          0, 1e9, true},
         &P::boundNodes},
    };
    return table;
}

std::string shortest(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string validNames() {
    std::string names;
    for (const Entry& entry : entries()) {
        if (!names.empty()) names += ", ";
        names += entry.info.name;
    }
    return names;
}

} // namespace

const std::vector<ParameterInfo>& parameterTable() {
    static const std::vector<ParameterInfo> table = [] {
        std::vector<ParameterInfo> infos;
        for (const Entry& entry : entries())
            infos.push_back(entry.info);
        return infos;
    }();
    return table;
}

void setParameter(SearchParameters& parameters, std::string_view name, std::string_view value) {
    for (const Entry& entry : entries()) {
        if (entry.info.name != name) continue;
        double number = 0;
        const char* end = value.data() + value.size();
        const auto [stop, failure] = std::from_chars(value.data(), end, number);
        const bool whole = number == std::floor(number);
        if (failure != std::errc() || stop != end || !std::isfinite(number) ||
            number < entry.info.least || number > entry.info.most || (entry.info.whole && !whole)) {
            std::string expected = entry.info.whole ? "a whole number" : "a number";
            throw ArgumentError("--param", std::string(name) + ": expected " + expected + " from " +
                                               shortest(entry.info.least) + " to " +
                                               shortest(entry.info.most) + ", got '" +
                                               std::string(value) + "'");
        }
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(parameters.*field)>;
                parameters.*field = static_cast<Value>(number);
            },
            entry.field);
        return;
    }
    throw ArgumentError("--param", "unknown parameter '" + std::string(name) +
                                       "'; valid names: " + validNames());
}

void setParameter(SearchParameters& parameters, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        throw ArgumentError("--param", "expected name=value, got '" + std::string(assignment) +
                                           "'; valid names: " + validNames());
    setParameter(parameters, assignment.substr(0, equals), assignment.substr(equals + 1));
}

std::vector<std::pair<std::string, double>> parameterValues(const SearchParameters& parameters) {
    std::vector<std::pair<std::string, double>> values;
    for (const Entry& entry : entries()) {
        const double value = std::visit(
            [&](auto field) { return static_cast<double>(parameters.*field); }, entry.field);
        values.emplace_back(std::string(entry.info.name), value);
    }
    return values;
}

} // namespace lrp::solve
