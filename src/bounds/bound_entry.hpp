#pragma once
// A lower bound kept for later: what it was computed for (the key) and what
// it is (the bound, the relaxation's solution the search starts from), as one
// JSON object that carries the SHA-256 of its own text, so that an entry
// edited or cut short is told from a good one.
#include "model/generation_parameters.hpp"
#include "solve/solver.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lrp::bounds {

// Raised whenever a change of the solver may change a bound, its parts or
// the relaxation's depots: entries of other versions are never used.
inline constexpr int kBoundVersion = 4;

// Everything a bound depends on. The instance file's bytes and the sliders
// make the city (with --no-body-check the sliders alone rebuild it); the
// candidate depots change the problem; `bound_nodes` limits the relaxation.
// The route text's limits are not in it: the bound never heeds them, so a
// search kept within them and one beyond them share the entry.
struct BoundKey {
    std::string instanceSha256;
    SliderPositions sliders = kDefaultSliders;
    std::vector<int> depots; // empty: all
    long boundNodes = 2000;
    int version = kBoundVersion;
    bool operator==(const BoundKey&) const = default;
};

struct BoundEntry {
    BoundKey key;
    solve::KnownBound known;
    double cpuSeconds = 0; // what computing it took
};

nlohmann::ordered_json keyJson(const BoundKey& key);

// The entry as one line of JSON (no line break), its own SHA-256 last.
std::string formatBoundEntry(const BoundEntry& entry);

// The entry in `text`, or nothing when it is not one this version wrote
// whole: bad JSON, a member missing or out of range, its SHA-256 not that of
// its text, another bound version.
std::optional<BoundEntry> parseBoundEntry(const std::string& text);
std::optional<BoundEntry> boundEntryOf(const nlohmann::ordered_json& value);

} // namespace lrp::bounds
