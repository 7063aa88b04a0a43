#pragma once
// The best-known table of a reference library (best-known.csv): per
// instance the cheapest plan known, its cost parts, the highest lower bound
// known and how it was proven, and who or what found the plan, with which
// settings and effort.
//
//   instance,sha256,nodes,depots,task_nodes,required_sides,routes,cost,
//   opening_cost,vehicle_cost,length,lower_bound,gap_percent,proven_optimal,
//   bound_method,bound_nodes,bound_seconds,found_by,settings,cpu_seconds,date
//
// Costs in the instance's units with two decimals, as the checker prints
// them; an empty lower_bound, bound_seconds or cpu_seconds is not known (an
// empty bound_method: a bound recorded before methods were). The reader
// checks what the table claims of itself (the parts add up to the cost, the
// bound is not above the cost, the gap and the optimal flag are the ones
// they give), so that a table edited by hand cannot pass for a checked one;
// the writer writes only what the reader accepts.
#include "problem/cents.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::reference {

inline constexpr const char* kBestKnownHeader =
    "instance,sha256,nodes,depots,task_nodes,required_sides,routes,cost,opening_cost,"
    "vehicle_cost,length,lower_bound,gap_percent,proven_optimal,bound_method,bound_nodes,"
    "bound_seconds,found_by,settings,cpu_seconds,date";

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
    std::string boundMethod;            // see bound_method.hpp; "" not recorded
    std::optional<int64_t> boundNodes;  // the relaxation's node limit
    std::optional<double> boundSeconds; // CPU seconds the bound took
    std::string foundBy;                // the program and version, or who submitted it
    std::string settings;               // the solver's settings, as options
    std::optional<double> cpuSeconds;
    std::string date; // YYYY-MM-DD
    bool operator==(const BestKnownRow&) const = default;
    // The bound reaches the cost (problem::provenOptimal).
    bool provenOptimal() const;
};

// The gap of a cost to a bound in percent, two decimals, as the table
// writes it; empty without a bound.
std::string gapText(problem::Cents cost, const std::optional<problem::Cents>& bound);

// The same gap as the printed tables show it: "optimal" when the bound is
// proven to reach the cost, "<0.01" for a gap that only rounds to 0.00, so
// that no unproven plan looks optimal; empty without a bound.
std::string shownGap(problem::Cents cost, const std::optional<problem::Cents>& bound);

// Throws InputOutputError starting with `source` (and the line) saying what
// was expected.
std::vector<BestKnownRow> parseBestKnown(const std::string& text, const std::string& source);
std::vector<BestKnownRow> readBestKnown(const std::string& path);

// Throws InputOutputError when the reader would refuse what is written: a
// text field that would need quoting (a comma, a quote, a line break, so
// that any CSV reader and a line-by-line diff read it alike), a figure out of
// range, a bound above its cost.
std::string formatBestKnown(const std::vector<BestKnownRow>& rows);

// Throws the InputOutputError formatBestKnown would throw for this row.
void checkBestKnownRow(const BestKnownRow& row);

} // namespace lrp::reference
