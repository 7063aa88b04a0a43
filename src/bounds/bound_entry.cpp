/*
 * Turns a bound entry into one line of JSON and back, accepting on the way in only what this code
 * would itself write. formatBoundEntry hashes the body and appends the digest; boundEntryOf takes
 * the digest off, hashes the rest, reads the members and formats the result again to compare. The
 * readers throw Bad at the first missing, mistyped or out-of-range member, which boundEntryOf
 * turns into an empty result. The order of members matters throughout, since ordered_json keeps
 * insertion order and the digest covers the dumped text.
 */
#include "bounds/bound_entry.hpp"

#include "files/json_once.hpp"

#include "sets/sha256.hpp"

#include <cstdint>
#include <limits>

namespace lrp::bounds {

using nlohmann::ordered_json;

namespace {

const char* sourceName(solve::BoundSource source) {
    switch (source) {
    case solve::BoundSource::Separate:
        return "separate";
    case solve::BoundSource::Relaxation:
        return "relaxation";
    case solve::BoundSource::RelaxationUnfinished:
        return "relaxation_unfinished";
    case solve::BoundSource::Recorded:
        return "recorded";
    }
    return "separate";
}

// Searches through sourceName, so writing and reading share one spelling. A new source must be
// added to this list as well as to the switch, or entries naming it are refused.
std::optional<solve::BoundSource> sourceNamed(const std::string& name) {
    for (solve::BoundSource source :
         {solve::BoundSource::Separate, solve::BoundSource::Relaxation,
          solve::BoundSource::RelaxationUnfinished, solve::BoundSource::Recorded})
        if (name == sourceName(source)) return source;
    return std::nullopt;
}

// The members read strictly: a missing member or another type is no entry.
struct Bad {};

const ordered_json& at(const ordered_json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw Bad{};
    return object[key];
}

// Reads an integer within low to high, both included. `high` must not be negative, because the
// unsigned comparison below would turn it into a huge limit.
int64_t whole(const ordered_json& object, const char* key, int64_t low = 0,
              int64_t high = std::numeric_limits<int64_t>::max()) {
    const ordered_json& value = at(object, key);
    if (!value.is_number_integer()) throw Bad{};
    const int64_t number = value.get<int64_t>();
    // The conversion above wraps a number beyond the signed range, 18446744073709551615 becoming
    // -1, so the original is compared unsigned as well.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(high)) throw Bad{};
    if (number < low || number > high) throw Bad{};
    return number;
}

bool truth(const ordered_json& object, const char* key) {
    const ordered_json& value = at(object, key);
    if (!value.is_boolean()) throw Bad{};
    return value.get<bool>();
}

std::string text(const ordered_json& object, const char* key) {
    const ordered_json& value = at(object, key);
    if (!value.is_string()) throw Bad{};
    return value.get<std::string>();
}

std::vector<int64_t> wholes(const ordered_json& object, const char* key, int64_t low,
                            int64_t high) {
    const ordered_json& value = at(object, key);
    if (!value.is_array()) throw Bad{};
    std::vector<int64_t> out;
    for (const ordered_json& item : value) {
        if (!item.is_number_integer()) throw Bad{};
        const int64_t number = item.get<int64_t>();
        // A number beyond the signed range has turned negative by now, so it fails here as long as
        // `low` is not negative; the callers pass 0 or 1.
        if (number < low || number > high) throw Bad{};
        out.push_back(number);
    }
    return out;
}

constexpr int64_t kMaxCents = kLargestBoundCents;
// Limits route counts and depot numbers. Times 1000 it also limits bound_nodes, to 1,000,000,000,
// which still fits a 32-bit long.
constexpr int64_t kMaxCount = 1'000'000;

ordered_json boundJson(const solve::LowerBound& b) {
    return {{"proven", b.proven},     {"opening", b.opening}, {"routes", b.routes},
            {"vehicles", b.vehicles}, {"length", b.length},   {"source", sourceName(b.source)}};
}

ordered_json relaxationJson(const std::optional<solve::RelaxationBound>& r) {
    // Written as null and not left out, because boundEntryOf wants the same five members in every
    // entry.
    if (!r) return nullptr;
    ordered_json open = ordered_json::array();
    for (char o : r->open)
        open.push_back(o != 0 ? 1 : 0);
    return {{"solved", r->solved},   {"stopped_by_time", r->stoppedByTime},
            {"open", open},          {"proven", r->proven},
            {"opening", r->opening}, {"vehicles", r->vehicles},
            {"routes", r->routes},   {"length", r->length}};
}

// Builds the four members the digest covers; sha256 makes the fifth. Adding 0.5 before the cut
// rounds the time to the nearest microsecond: 1.2345678 s gives 1234568.
ordered_json bodyJson(const BoundEntry& entry) {
    return {{"key", keyJson(entry.key)},
            {"bound", boundJson(entry.known.bound)},
            {"relaxation", relaxationJson(entry.known.relaxation)},
            // Whole microseconds keep the text free of a real's formatting.
            {"cpu_microseconds", static_cast<int64_t>(entry.cpuSeconds * 1e6 + 0.5)}};
}

BoundKey keyOf(const ordered_json& value) {
    BoundKey key;
    key.version = static_cast<int>(whole(value, "bound_version", 0, 1'000'000));
    // Stops an entry of another version before its remaining members are read.
    if (key.version != kBoundVersion) throw Bad{};
    key.instanceSha256 = text(value, "instance_sha256");
    // Only the length is checked: a SHA-256 is 32 bytes, so 64 hex digits.
    if (key.instanceSha256.size() != 64) throw Bad{};
    const std::vector<int64_t> sliders = wholes(value, "sliders", 0, 20);
    // The count must match before the loop below writes into key.sliders by index.
    if (sliders.size() != key.sliders.size()) throw Bad{};
    for (std::size_t i = 0; i < sliders.size(); ++i)
        key.sliders[i] = static_cast<int>(sliders[i]);
    for (int64_t depot : wholes(value, "depots", 1, kMaxCount))
        key.depots.push_back(static_cast<int>(depot));
    key.boundNodes = static_cast<long>(whole(value, "bound_nodes", 0, kMaxCount * 1000));
    return key;
}

solve::LowerBound boundOf(const ordered_json& value) {
    solve::LowerBound b;
    b.proven = whole(value, "proven", 0, kMaxCents);
    b.opening = whole(value, "opening", 0, kMaxCents);
    b.routes = static_cast<int>(whole(value, "routes", 0, kMaxCount));
    b.vehicles = whole(value, "vehicles", 0, kMaxCents);
    b.length = whole(value, "length", 0, kMaxCents);
    const std::optional<solve::BoundSource> source = sourceNamed(text(value, "source"));
    if (!source) throw Bad{};
    b.source = *source;
    return b;
}

std::optional<solve::RelaxationBound> relaxationOf(const ordered_json& value) {
    // Null means that no relaxation was kept. A missing member does not get this far, as at() has
    // already thrown.
    if (value.is_null()) return std::nullopt;
    solve::RelaxationBound r;
    r.solved = truth(value, "solved");
    r.stoppedByTime = truth(value, "stopped_by_time");
    for (int64_t o : wholes(value, "open", 0, 1))
        r.open.push_back(static_cast<char>(o));
    r.proven = whole(value, "proven", 0, kMaxCents);
    r.opening = whole(value, "opening", 0, kMaxCents);
    r.vehicles = whole(value, "vehicles", 0, kMaxCents);
    r.routes = static_cast<int>(whole(value, "routes", 0, kMaxCount));
    r.length = whole(value, "length", 0, kMaxCents);
    return r;
}

} // namespace

// This is part of the digested text, so renaming or reordering a member makes entries already kept
// fail the comparison in boundEntryOf. Depots are written in the order given: 3, 5 and 5, 3 make
// different keys.
ordered_json keyJson(const BoundKey& key) {
    ordered_json sliders = ordered_json::array();
    for (int s : key.sliders)
        sliders.push_back(s);
    ordered_json depots = ordered_json::array();
    for (int d : key.depots)
        depots.push_back(d);
    return {{"instance_sha256", key.instanceSha256},
            {"sliders", sliders},
            {"depots", depots},
            {"bound_nodes", key.boundNodes},
            {"bound_version", key.version}};
}

std::string formatBoundEntry(const BoundEntry& entry) {
    ordered_json value = bodyJson(entry);
    // The digest is taken over the body without this member. As it is added last, the reader can
    // erase it and get the same text back to hash.
    value["sha256"] = sets::sha256Hex(bodyJson(entry).dump());
    return value.dump();
}

std::optional<BoundEntry> boundEntryOf(const ordered_json& value) {
    try {
        // An additional member is refused here, even if the digest was made to cover it.
        if (!value.is_object() || value.size() != 5) return std::nullopt;
        const std::string digest = text(value, "sha256");
        // A copy, since the whole value is needed again for the comparison at the end.
        ordered_json body = value;
        body.erase("sha256");
        if (sets::sha256Hex(body.dump()) != digest) return std::nullopt;
        BoundEntry entry;
        entry.key = keyOf(at(value, "key"));
        entry.known.bound = boundOf(at(value, "bound"));
        entry.known.relaxation = relaxationOf(at(value, "relaxation"));
        // The division must survive the way back through bodyJson: 1234568 becomes 1.234568, and
        // rounding gives 1234568 again, as the text comparison below requires.
        entry.cpuSeconds = static_cast<double>(whole(value, "cpu_microseconds")) / 1e6;
        // Written by this version: the text is exactly what it would write.
        if (formatBoundEntry(entry) != value.dump()) return std::nullopt;
        return entry;
    } catch (const Bad&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<BoundEntry> parseBoundEntry(const std::string& text) {
    try {
        return boundEntryOf(parseJsonOnce<ordered_json>(text));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    } catch (const InputOutputError&) { // a key given twice: not an entry we wrote
        return std::nullopt;
    }
}

} // namespace lrp::bounds
