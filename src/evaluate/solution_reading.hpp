#pragma once
// A solution file as the checker reads it: a ".json" file as a JSON solution,
// anything else with the reader of "Read Sol.", whose count lines are then
// checked against the numbers listed.
#include "evaluate/findings.hpp"
#include "model/overlay_tables.hpp"
#include "problem/solution.hpp"

#include <string>
#include <vector>

namespace lrp::evaluate {

// A JSON solution larger than this is refused rather than held in memory.
inline constexpr std::size_t kMaxJsonBytes = 64u << 20;

struct ReadSolution {
    problem::Solution solution;
    std::vector<Finding> findings; // about the file's layout
    bool json = false;
};

// Throws the system's errors (InputOutputError, NumberFormatError, RangeError)
// when the file cannot be read; a count line that explains a number error is
// added to its text.
ReadSolution readSolution(const std::string& path);

bool isJsonSolutionPath(const std::string& path);

// The window's reader ends a line at LF alone: a route text whose lines end
// with a CR alone (an old Mac's) would read as routes without nodes, so it
// is refused, naming the first such line (InputOutputError).
void refuseLoneCarriageReturns(const std::vector<std::string>& lines, const std::string& path);
// The same, reading the file (for the window's look, which reads the file itself).
void checkRouteTextLineEnds(const std::string& path);

// The routes of the route tables (negative counts read as no node).
problem::Solution solutionFromTables(const SolutionTables& tables);

struct RouteTextScan {
    std::vector<Finding> findings;
    std::vector<std::string> headers; // [route - 1]: the free header line
};

// Follows the route text line by line as "Read Sol." reads it: each route's
// header, and the routes whose count line disagrees with the numbers listed
// or that the file ends before.
RouteTextScan scanRouteText(const std::vector<std::string>& lines);

// Follows the route text line by line as "Read Sol." reads it and reports each
// route whose count line disagrees with the numbers listed, or that the file
// ends before.
std::vector<Finding> checkRouteCounts(const std::vector<std::string>& lines);

} // namespace lrp::evaluate
