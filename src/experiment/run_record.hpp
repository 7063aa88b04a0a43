#pragma once
// The record of one solver run, written beside the routes in the JSON
// solution: the program, every setting, the result as the checker scores
// it, the effort spent and the trace of improvements (for time-to-target
// plots). Only the seconds (of the effort, the trace and the operators)
// depend on the machine; with a round limit everything else is the same on
// every run.
#include "solve/search_parameters.hpp"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lrp::experiment {

struct RunSettings {
    std::optional<double> timeLimit;    // wall seconds
    std::optional<double> cpuTimeLimit; // CPU seconds
    std::optional<long> iterations;     // rounds
    uint32_t seed = 1;
    std::vector<int> depots; // candidate depots; empty: all
    solve::SearchParameters parameters;
    bool operator==(const RunSettings& other) const;
};

struct OpenDepotFigures {
    int depot = 0;
    long load = 0;
    long capacity = 0;
    int routes = 0;
    bool operator==(const OpenDepotFigures&) const = default;
};

struct BoundFigures {
    double total = 0;
    double opening = 0;
    double vehicles = 0;
    int routes = 0;
    double length = 0;
    bool operator==(const BoundFigures&) const = default;
};

// Costs and lengths rounded to 2 decimals, as the checker prints them.
struct ResultFigures {
    bool feasible = false; // a plan was found and the checker accepts it
    double cost = 0;
    double openingCost = 0;
    double vehicleCost = 0;
    double length = 0;
    double travelTime = 0;
    double serviceTime = 0;
    int routes = 0;
    std::vector<OpenDepotFigures> openDepots;
    BoundFigures lowerBound;
    double gapPercent = 0;
    bool operator==(const ResultFigures&) const = default;
};

// Seconds are measured from the start of the solve. A figure the solver did
// not report is absent.
struct Effort {
    long rounds = 0;
    // "rounds", "wall_time", "cpu_time", "stop_request" (a signal, a button),
    // "optimal" (the plan reached the lower bound) or "nothing_to_do".
    std::string stoppedBy = "nothing_to_do";
    double wallSeconds = 0;
    double cpuSeconds = 0;
    std::optional<double> firstFeasibleSeconds;
    std::optional<long> firstFeasibleRound;
    std::optional<double> bestSeconds;
    std::optional<long> bestRound;
    // CPU seconds spent computing the lower bound in this run (its
    // relaxation's helper process included; also within cpuSeconds when the
    // search solved the relaxation), 0 when it was known; where it came from:
    // "computed", "cache" or "set" (a set's bounds table).
    double boundSeconds = 0;
    std::string boundSource = "computed";
    bool interrupted() const { return stoppedBy == "stop_request"; }
    bool operator==(const Effort&) const = default;
};

struct TracePoint {
    double seconds = 0;
    long round = 0;
    double cost = 0;
    bool operator==(const TracePoint&) const = default;
};

// One move operator's counters over the whole search.
struct OperatorCounts {
    std::string name;
    long tried = 0;
    long improving = 0;
    long applied = 0;
    double wallSeconds = 0; // wall time (not CPU) spent in it
    bool operator==(const OperatorCounts&) const = default;
};

struct RunRecord {
    std::string programVersion;
    RunSettings settings;
    ResultFigures result;
    Effort effort;
    // Each new best plan, in order, at the cost the search gives it (every
    // required side served on purpose: the plan written, which drops the
    // sides other routes drive anyway, may cost less than the last one).
    std::vector<TracePoint> trace;
    std::vector<OperatorCounts> operators; // in the order the search tries them
    bool operator==(const RunRecord&) const = default;
};

nlohmann::ordered_json settingsJson(const RunSettings& settings);
// Throws what checkRunRecord throws: a record is written only as its reader
// takes it.
nlohmann::ordered_json runRecordJson(const RunRecord& record);

// The one validation of a record, which its writer and its reader both
// apply: limits and seconds finite and from 0 to 1e9, rounds counted within
// the run's rounds, a known stop reason and bound source, figures finite
// and not negative. Throws InputOutputError starting with `where`, naming
// the member.
void checkRunRecord(const RunRecord& record, const std::string& where);

// Throw InputOutputError starting with `where` and saying which member is
// wrong and what was expected (checkRunRecord included).
RunSettings parseSettings(const nlohmann::json& value, const std::string& where);
RunRecord parseRunRecord(const nlohmann::json& value, const std::string& where);

// The gap of figures read back as numbers (a results file, a record): their
// cents, then problem::gapPercent. Nothing when a figure is NaN or not below
// kLargestFigure in size (its cents would not fit a whole number).
inline constexpr double kLargestFigure = 1e16;
std::optional<double> gapOfFigures(double cost, double bound);

} // namespace lrp::experiment
