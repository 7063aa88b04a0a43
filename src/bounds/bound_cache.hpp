#pragma once
// Where bounds are kept: a cache folder for any instance file, one entry per
// key named by the instance file's SHA-256, and a set's bounds table
// (bounds.json beside the instances, its SHA-256 in the manifest). An entry
// is used only when its key is the one asked for and its own SHA-256
// matches its text; anything else is computed again (and, in the cache,
// written over).
#include "bounds/bound_entry.hpp"
#include "sets/manifest.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lrp::bounds {

inline constexpr const char* kBoundsTable = "bounds.json";
inline constexpr const char* kCacheVariable = "LRPCITY_BOUND_CACHE";

// The cache folder: $LRPCITY_BOUND_CACHE (a folder; "off" or empty: no
// cache), else $XDG_CACHE_HOME/lrpcity/bounds (when absolute), else
// $HOME/.cache/lrpcity/bounds; empty when there is none. `environment`
// looks a variable up (null when unset).
std::string cacheFolderFrom(const std::function<const char*(const char*)>& environment);
std::string defaultCacheFolder();

class BoundCache {
public:
    explicit BoundCache(std::string folder) : folder_(std::move(folder)) {}
    bool enabled() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    std::string pathFor(const BoundKey& key) const;

    struct Lookup {
        std::optional<BoundEntry> entry;
        bool ignored = false; // a file was there, but no good entry for the key
    };
    Lookup find(const BoundKey& key) const;

    // Keeps the entry (the folder made when missing). A failure is no
    // error: the bound is only not kept; the first one is remembered for
    // one warning. Safe from several threads and processes at once.
    void store(const BoundEntry& entry) const;
    // "" when every store succeeded; else the first failure and how many.
    std::string warning() const;

private:
    std::string folder_;
    mutable std::mutex mutex_;
    mutable std::string firstFailure_;
    mutable int failures_ = 0;
};

// A set's bounds table: one bound entry per line.
std::string formatBoundsTable(const std::vector<BoundEntry>& entries);

class BoundTable {
public:
    BoundTable() = default;
    // The table's entries that are whole; throws InputOutputError naming the
    // file when it is not a bounds table at all.
    static BoundTable parse(const std::string& text, const std::string& source);
    const BoundEntry* find(const BoundKey& key) const;
    std::size_t size() const { return entries_.size(); }
    const std::string& source() const { return source_; } // the file, for warnings

private:
    std::map<std::string, BoundEntry> entries_; // by the key's text
    std::string source_;
};

// The bounds table a set's manifest lists, read from `folder`. Nothing, and
// `warning` set, when it is missing, unreadable or not the file the manifest
// names (its SHA-256 differs): the bounds are then computed.
std::optional<BoundTable> readSetBounds(const std::string& folder, const sets::ListedFile& listed,
                                        std::string& warning);

} // namespace lrp::bounds
