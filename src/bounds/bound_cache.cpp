/*
 * Keeps computed bounds for reuse in two forms: a cache folder with one JSON file per key, and a
 * table with many entries in one document. Both rest on the key's JSON text, hashed into a file
 * name for the folder and used whole as the lookup key in the table. Cache trouble becomes an
 * ignored lookup or a stored warning, so the caller can go on and compute. BoundTable::parse
 * throws instead, and readSetBounds turns that into a warning.
 */
#include "bounds/bound_cache.hpp"

#include "files/atomic_write.hpp"
#include "files/io_errors.hpp"
#include "files/json_once.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/json_reader.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace lrp::bounds {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// An entry is a few hundred bytes; a larger file is no entry of ours.
constexpr uint64_t kMaxEntryBytes = 1 << 20;
constexpr uint64_t kMaxTableBytes = uint64_t{1} << 30;
constexpr const char* kTableFormat = "lrpcity-bounds";

std::string keyText(const BoundKey& key) {
    return keyJson(key).dump();
}

} // namespace

// Takes the environment as a function, so the choice can be made without the process's real
// variables. The first usable one wins: kCacheVariable, then XDG_CACHE_HOME, then HOME.
std::string cacheFolderFrom(const std::function<const char*(const char*)>& environment) {
    if (const char* chosen = environment(kCacheVariable)) {
        const std::string folder = chosen;
        return folder == "off" ? "" : folder;
    }
    const char* xdg = environment("XDG_CACHE_HOME");
    // A relative path is passed over, as the XDG base directory rules ask, and HOME is tried next.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/lrpcity/bounds";
    const char* home = environment("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.cache/lrpcity/bounds";
    return "";
}

std::string defaultCacheFolder() {
    return cacheFolderFrom([](const char* name) { return std::getenv(name); });
}

namespace {

// Named by the instance's SHA-256; the rest of the key (sliders, depots,
// bound nodes, version) by a digest of it, so each key has its file.
std::string entryName(const BoundKey& key) {
    // Sixteen hex digits keep 64 bits of the digest, so the name alone does not prove which key a
    // file holds; find compares the full key.
    return key.instanceSha256 + "-" + sets::sha256Hex(keyText(key)).substr(0, 16) + ".json";
}

} // namespace

std::string BoundCache::pathFor(const BoundKey& key) const {
    return sets::pathInFolder(folder_, entryName(key));
}

BoundCache::Lookup BoundCache::find(const BoundKey& key) const {
    Lookup lookup;
    if (!enabled()) return lookup;
    const std::string path = pathFor(key);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and ends as
    // ignored, not as a plain miss.
    if (!fs::exists(fs::symlink_status(path, error))) return lookup;
    try {
        std::optional<BoundEntry> entry =
            parseBoundEntry(sets::readWholeFile(path, kMaxEntryBytes, sets::Links::Refuse));
        // The key inside the file decides: a renamed file, or one whose shortened digest collides,
        // is ignored instead of giving another instance's bound.
        if (entry && entry->key == key)
            lookup.entry = std::move(entry);
        else
            lookup.ignored = true;
    } catch (const std::exception&) {
        lookup.ignored = true;
    }
    return lookup;
}

void BoundCache::store(const BoundEntry& entry) const {
    if (!enabled()) return;
    std::string failure;
    try {
        // Through the set folders' writer: a link planted at the entry's
        // name is refused, never written through.
        sets::SetFolder folder(folder_, true);
        folder.write(entryName(entry.key), formatBoundEntry(entry) + "\n", true);
    } catch (const std::exception& caught) {
        failure = placedEnglishText(caught, folder_);
    }
    if (failure.empty()) return;
    // Locked only for the counters, so parallel stores do not wait for each other's file writing.
    const std::lock_guard<std::mutex> hold(mutex_);
    // Later failures only raise the count: after three, warning() says "(3 bounds)" followed by
    // the first text.
    if (failures_++ == 0) firstFailure_ = failure;
}

std::string BoundCache::warning() const {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (failures_ == 0) return "";
    return "bounds not kept in the cache " + folder_ + " (" + std::to_string(failures_) +
           (failures_ == 1 ? " bound" : " bounds") + "): " + firstFailure_;
}

std::string formatBoundsTable(const std::vector<BoundEntry>& entries) {
    ordered_json document = {{"format", kTableFormat}, {"format_version", 1}};
    std::vector<ordered_json> rows;
    // Each row is the cache entry's own text parsed back, so both forms share one layout, and
    // ordered_json keeps the field order.
    for (const BoundEntry& entry : entries)
        rows.push_back(ordered_json::parse(formatBoundEntry(entry)));
    return sets::formatWithRowPerLine(document, "bounds", rows);
}

BoundTable BoundTable::parse(const std::string& text, const std::string& source) {
    ordered_json document;
    try {
        document = parseJsonOnce<ordered_json>(text);
    } catch (const InputOutputError& error) {
        throw InputOutputError::at(source, error.detail());
    } catch (const nlohmann::json::exception&) {
        throw InputOutputError(source + ": expected a bounds table (JSON)");
    }
    // The object test must come first, since value() throws on any other JSON type.
    if (!document.is_object() || document.value("format", "") != kTableFormat ||
        !document.contains("bounds") || !document["bounds"].is_array())
        throw InputOutputError(source + ": expected a bounds table (\"format\": \"" + kTableFormat +
                               "\" and a list \"bounds\")");
    BoundTable table;
    table.source_ = source;
    // Rows that boundEntryOf cannot turn into an entry are skipped, and the rest of the table
    // still loads.
    for (const ordered_json& row : document["bounds"])
        if (std::optional<BoundEntry> entry = boundEntryOf(row))
            table.entries_.emplace(keyText(entry->key), std::move(*entry));
    return table;
}

// The pointer leads into the table's own storage, so it must not outlive the table; null means no
// such key.
const BoundEntry* BoundTable::find(const BoundKey& key) const {
    const auto it = entries_.find(keyText(key));
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<BoundTable> readSetBounds(const std::string& folder, const sets::ListedFile& listed,
                                        std::string& warning) {
    const std::string path = sets::pathInFolder(folder, listed.file);
    try {
        const std::string text = sets::readWholeFile(path, kMaxTableBytes, sets::Links::Refuse);
        // The hash is taken over the very text parsed below, so a file replaced after the read
        // cannot slip past the check.
        if (sets::sha256Hex(text) != listed.sha256) {
            warning = path + ": SHA-256 differs from the manifest; its bounds are not used";
            return std::nullopt;
        }
        return BoundTable::parse(text, path);
    } catch (const std::exception& failure) {
        warning = placedEnglishText(failure, path) + "; its bounds are not used";
        return std::nullopt;
    }
}

} // namespace lrp::bounds
