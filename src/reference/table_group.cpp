#include "reference/table_group.hpp"

#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "reference/best_known.hpp"
#include "sets/set_files.hpp"

#include <charconv>
#include <filesystem>
#include <sys/stat.h>

namespace lrp::reference {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPendingHeader = "lrpcity best-known change 1\n";
constexpr const char* kTableEntry = "table";
constexpr uint64_t kMaxPendingBytes = uint64_t{1} << 30;

// A plan's file name as the table's plans folder holds it: no folder, not
// hidden, a route text or a JSON solution.
bool isPlanFileName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\n') == std::string::npos && name.find(' ') == std::string::npos &&
           (name.ends_with(".txt") || name.ends_with(".json"));
}

// "<name> <size>\n<bytes>\n" per entry; size "-" for a file to remove.
} // namespace

std::string formatPendingChange(const TableChange& change) {
    std::string out = kPendingHeader;
    const auto add = [&](const std::string& name, const std::optional<std::string>& bytes) {
        out += name + " " + (bytes ? std::to_string(bytes->size()) : "-") + "\n";
        if (bytes) out += *bytes;
        out += "\n";
    };
    for (const auto& [name, bytes] : change.plans)
        add(name, bytes);
    add(kTableEntry, change.tableBytes);
    return out;
}

TableChange parsePendingChange(const std::string& text, const std::string& path,
                               const std::string& table, const std::string& store) {
    const auto bad = [&](const std::string& what) {
        throw InputOutputError::at(path, what + "; not a pending change this program wrote (look "
                                                "at it, then remove it to go on)");
    };
    if (!text.starts_with(kPendingHeader))
        bad("expected the first line \"lrpcity best-known change 1\"");
    TableChange change{table, "", store, {}};
    bool tableSeen = false;
    std::size_t at = std::string(kPendingHeader).size();
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at), end = text.find('\n', at);
        if (space == std::string::npos || end == std::string::npos || space > end)
            bad("expected \"<name> <size>\" at byte " + std::to_string(at));
        const std::string name = text.substr(at, space - at);
        const std::string size = text.substr(space + 1, end - space - 1);
        if (tableSeen || (name != kTableEntry && !isPlanFileName(name)))
            bad("unexpected entry " + quotedExcerpt(name));
        std::optional<std::string> bytes;
        at = end + 1;
        if (size != "-") {
            uint64_t count = 0;
            const auto [ptr, error] =
                std::from_chars(size.data(), size.data() + size.size(), count);
            if (error != std::errc() || ptr != size.data() + size.size() ||
                count > text.size() - at)
                bad("expected the size of " + quotedExcerpt(name) + ", found " +
                    quotedExcerpt(size));
            bytes = text.substr(at, count);
            at += count;
        }
        if (at >= text.size() || text[at] != '\n') bad("an entry runs past its size");
        ++at;
        if (name == kTableEntry) {
            if (!bytes) bad("the table cannot be removed");
            change.tableBytes = std::move(*bytes);
            tableSeen = true;
        } else {
            change.plans.emplace_back(name, std::move(bytes));
        }
    }
    if (!tableSeen) bad("expected the table's entry last");
    // The table goes in only as its reader takes it.
    parseBestKnown(change.tableBytes, path);
    return change;
}

namespace {

// A plans folder that is a link could lead anywhere: refused, as a plan
// file that is one.
void refuseLinkedFolder(const std::string& store) {
    struct stat info {};
    if (::lstat(store.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        throw InputOutputError::at(store,
                                   "is not a folder (a symbolic link is not followed "
                                   "here); the best-known plans go into a folder of their own");
}

// Everything the change would meet before its first byte: the plans folder
// a folder (created), each plan file's name free or a regular file that
// may be replaced (a link planted there is refused, not written through),
// the table replaceable.
void checkTargets(const TableChange& change) {
    refuseLinkedFolder(change.store);
    sets::SetFolder store(change.store, true);
    for (const auto& [name, bytes] : change.plans) {
        if (!isPlanFileName(name))
            throw InputOutputError::at(change.store,
                                       "a plan file may not be named " + quotedExcerpt(name));
        store.checkReplaceable(name);
    }
    planReplacement(change.table);
}

void apply(const TableChange& change) {
    checkTargets(change);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, bytes] : change.plans)
        if (bytes) files.emplace_back(sets::pathInFolder(change.store, name), *bytes);
    files.emplace_back(change.table, change.tableBytes);
    writeFilesAtomically(files);
    for (const auto& [name, bytes] : change.plans)
        if (!bytes) fs::remove(sets::pathInFolder(change.store, name));
}

// The temporaries of the table's own writes (the table folder may hold
// other programs' files: only ours go) and any in the plans folder.
void sweepTemporaries(const std::string& table, const std::string& store) {
    const std::string folder = fs::path(table).parent_path().string();
    const std::string name = fs::path(table).filename().string();
    const std::string pending = fs::path(pendingPathOf(table)).filename().string();
    for (const sets::FolderEntry& entry : sets::listFolder(folder.empty() ? "." : folder))
        if (entry.kind == sets::EntryKind::Regular && sets::isSetTemporaryName(entry.name) &&
            (entry.name.starts_with("." + name + "-") || entry.name.starts_with("." + pending)))
            fs::remove(sets::pathInFolder(folder, entry.name));
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(store, error)))
        sets::SetFolder(store, false).removeStaleTemporaries();
}

} // namespace

std::string pendingPathOf(const std::string& table) {
    return table + ".pending";
}

void applyTableChange(const TableChange& change) {
    checkTargets(change); // a refused target leaves no pending file either
    const std::string pending = pendingPathOf(change.table);
    // finishPendingChange has taken what was there: anything now is planted.
    struct stat info {};
    if (::lstat(pending.c_str(), &info) == 0)
        throw InputOutputError::at(pending, "is in the way of the change's pending file (a "
                                            "symbolic link is not followed here)");
    writeBytesAtomically(pending, formatPendingChange(change));
    try {
        apply(change);
    } catch (...) {
        // The group writer put back what it had replaced: the change failed
        // whole, and no later run may take it up.
        fs::remove(pending);
        throw;
    }
    fs::remove(pending);
}

std::vector<std::string> finishPendingChange(const std::string& table, const std::string& store) {
    const std::string pending = pendingPathOf(table);
    std::vector<std::string> written;
    std::error_code error;
    if (fs::exists(fs::symlink_status(pending, error))) {
        const TableChange change =
            parsePendingChange(sets::readWholeFile(pending, kMaxPendingBytes, sets::Links::Refuse),
                               pending, table, store);
        apply(change);
        fs::remove(pending);
        for (const auto& [name, bytes] : change.plans)
            written.push_back(sets::pathInFolder(store, name));
        written.push_back(table);
    }
    sweepTemporaries(table, store);
    return written;
}

} // namespace lrp::reference
