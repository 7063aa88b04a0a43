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
    double acceptanceEnd = 0;     // the threshold at the limit, reached linearly; < 0: constant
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
    long excessWeight = 3000;    // cents per unit of load over capacity at first; 0: never over
    double feasibleShare = 0.4;  // wanted share of plans within capacity after descent
    int weightUpdateRounds = 50; // rounds between updates of the excess weight
    int depotTrialEvery = 0;     // rounds between trials of a change of open depots; 0: none
    int depotTrialRounds = 30;   // rounds a trial lasts before it is given up
    int relaxationStart = 1;     // 1: go on from the depots of the bound's relaxation
    double fixDepotsAt = 0;      // share of the limit after which the best's depots stay; 0: never
    long boundNodes = 2000;      // lower bound: branch-and-bound nodes of its relaxation; 0: none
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
