#pragma once
// The classic location-routing benchmark file (the sets of Prins, Prodhon and
// Wolfler Calvo, of Barreto, of Tuzun and Burke): counts, coordinates,
// capacities, demands and costs, one plain format. Read by its lines, so a
// refusal names the line and what was expected there.
//
//   number of customers n            alone on its line
//   number of depots m               alone on its line
//   m lines: x y of a depot          two numbers each
//   n lines: x y of a customer       two numbers each
//   vehicle capacity                 alone on its line
//   m depot capacities, n demands, m opening costs, the cost of a route,
//   the cost flag (0: legs rounded up to whole hundredths, 1: real legs),
//   as numbers in any layout; nothing after the flag.
#include "problem/cents.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace lrp::source {

inline constexpr int kMaxClassicCustomers = 1000;
inline constexpr int kMaxClassicDepots = 100;
// Keeps every leg within the solver's 32-bit table of cents.
inline constexpr double kMaxClassicCoordinate = 50000;
// Opening and route costs, in the file's units.
inline constexpr double kMaxClassicCost = 1e12;
// Far more than the largest file of the literature (about 10 kB).
inline constexpr std::size_t kMaxClassicFileBytes = 16u << 20;
inline constexpr std::size_t kMaxClassicLineChars = 4096;

// Flag 0: a leg costs ceil(100 x its Euclidean length) whole units; flag 1:
// the length itself.
enum class LegCosts { RoundedUp, Real };

struct Point {
    double x = 0;
    double y = 0;
};

struct ClassicInstance {
    std::vector<Point> depots; // depot d (from 1) is depots[d - 1]
    std::vector<Point> customers;
    int vehicleCapacity = 0;
    std::vector<int> depotCapacities;
    std::vector<int> demands; // each from 1 to the vehicle capacity
    std::vector<problem::Cents> openingCosts;
    problem::Cents routeCost = 0;
    LegCosts legCosts = LegCosts::RoundedUp;
};

// Throws NumberFormatError (place: `name` and the line; an English detail
// saying what was expected and quoting what was found) for any text that is
// not such a file.
ClassicInstance parseClassicText(std::string_view text, const std::string& name);

// The file at `path`, read as parseClassicText reads text. Throws
// InputOutputError when it cannot be read or is no regular file.
ClassicInstance readClassicFile(const std::string& path);

} // namespace lrp::source
