#pragma once
// The best-known table of a reference library (best-known.csv): per
// instance the cheapest plan known, its cost parts, the highest lower bound
// known, and who or what found the plan, with which settings and effort.
//
//   instance,sha256,nodes,depots,task_nodes,required_sides,routes,cost,
//   opening_cost,vehicle_cost,length,lower_bound,gap_percent,found_by,
//   settings,cpu_seconds,date
//
// Costs in the instance's units with two decimals, as the checker prints
// them; an empty lower_bound or cpu_seconds is not known. The reader checks
// what the table claims of itself (the parts add up to the cost, the bound
// is not above the cost, the gap is the one they give), so that a table
// edited by hand cannot pass for a checked one.
#include "problem/cents.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::reference {

inline constexpr const char* kBestKnownHeader =
    "instance,sha256,nodes,depots,task_nodes,required_sides,routes,cost,opening_cost,"
    "vehicle_cost,length,lower_bound,gap_percent,found_by,settings,cpu_seconds,date";

// A table larger than this is refused rather than held in memory.
inline constexpr uint64_t kMaxBestKnownBytes = uint64_t{16} << 20;

struct BestKnownRow {
    std::string instance; // the file's name in the library
    std::string sha256;   // of the instance file
    int64_t nodes = 0;
    int64_t depots = 0;
    int64_t taskNodes = 0;
    int64_t requiredSides = 0;
    int64_t routes = 0;
    problem::Cents cost = 0;
    problem::Cents openingCost = 0;
    problem::Cents vehicleCost = 0;
    problem::Cents length = 0;
    std::optional<problem::Cents> lowerBound;
    std::string foundBy;  // the program and version, or who submitted it
    std::string settings; // the solver's settings, as options
    std::optional<double> cpuSeconds;
    std::string date; // YYYY-MM-DD
    bool operator==(const BestKnownRow&) const = default;
};

// The gap of a cost to a bound in percent, two decimals, as the table
// writes it; empty without a bound.
std::string gapText(problem::Cents cost, const std::optional<problem::Cents>& bound);

// Throws InputOutputError starting with `source` (and the line) saying what
// was expected.
std::vector<BestKnownRow> parseBestKnown(const std::string& text, const std::string& source);
std::vector<BestKnownRow> readBestKnown(const std::string& path);

// Throws InputOutputError when a text field would need quoting (a comma, a
// quote, a line break): the table is written so that any CSV reader and a
// line-by-line diff read it alike.
std::string formatBestKnown(const std::vector<BestKnownRow>& rows);

} // namespace lrp::reference
