#pragma once
// The search's numbers in one place: each has a name, a meaning and a range,
// can be set from the command line (`--param name=value`) and is recorded
// with the run. The defaults are what the solver is tuned for.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lrp::solve {

struct SearchParameters {
    int neighbours = 20;          // tasks each task is tried against in the descent
    double acceptance = 0.002;    // a round's plan replaces the current one up to this much dearer
    int restartRounds = 300;      // rounds without a new best before going back to the best
    double depotRoom = 1.15;      // first plan: depots holding this many times the quantity
    int constructionAttempts = 8; // first plans tried before giving up
    int weightOpenDepot = 1;      // perturbation kinds, drawn in proportion to these
    int weightCloseDepot = 1;
    int weightRandomRemoval = 3;
    int weightRelatedRemoval = 15;
    int removalLeast = 2;        // tasks removed by a perturbation: at least this many,
    double removalShare = 0.125; // up to this share of the tasks more,
    int removalMost = 60;        // but never more than this many more
};

// One entry of the table below.
struct ParameterInfo {
    std::string_view name; // as typed after --param
    std::string_view meaning;
    double least = 0;
    double most = 0;
    bool whole = false; // an integer
};

const std::vector<ParameterInfo>& parameterTable();

// Sets one parameter from its text ("0.01", "25"). Throws ArgumentError naming
// --param for an unknown name (listing the valid ones) or a value that is not
// a plain number within the parameter's range.
void setParameter(SearchParameters& parameters, std::string_view name, std::string_view value);

// "name=value" text, e.g. "acceptance=0.002", split at the first '='.
void setParameter(SearchParameters& parameters, std::string_view assignment);

// Every parameter's name and value, in table order (for run records).
std::vector<std::pair<std::string, double>> parameterValues(const SearchParameters& parameters);

} // namespace lrp::solve
