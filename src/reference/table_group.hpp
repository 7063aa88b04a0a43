#pragma once
// The best-known table and its plan files, changed as one group that a kill
// cannot leave half done: the whole change is first written to a pending
// file beside the table (one atomic write), then applied, then the pending
// file removed. A run that finds a pending file (a run killed between its
// renames) applies it again before it reads the table, and sweeps the
// temporary files a killed run left, so that after it the table and every
// plan file agree.
#include <optional>
#include <string>
#include <vector>

namespace lrp::reference {

struct TableChange {
    std::string table;      // best-known.csv
    std::string tableBytes; // its new contents, checked by its reader
    std::string store;      // the plans folder beside it
    // Plan files by name within `store`: their new bytes, or nothing for a
    // file to remove (the route text of a plan kept as JSON alone).
    std::vector<std::pair<std::string, std::optional<std::string>>> plans;
    bool operator==(const TableChange&) const = default;
};

// The pending file of a table: "<table>.pending", beside it.
std::string pendingPathOf(const std::string& table);

// The pending file's text, and the change read back from it (`table` and
// `store` as given). The reader refuses (InputOutputError naming `source`)
// anything but plan file names, a table its own reader refuses, sizes past
// the end.
std::string formatPendingChange(const TableChange& change);
TableChange parsePendingChange(const std::string& text, const std::string& source,
                               const std::string& table, const std::string& store);

// Writes the change as one group. Refuses (InputOutputError, nothing
// changed) a plan name that is not a plain plan file name, and a link or
// anything but a regular file where a plan file goes. The caller holds the
// table folder's lock.
void applyTableChange(const TableChange& change);

// Finishes what a killed run left for this table (its pending change,
// applied again) and removes that run's temporary files; the paths of the
// files written (none when nothing was pending). The caller holds the
// table folder's lock. Throws InputOutputError naming the pending file when
// it cannot be read as one, which is then left for the user to look at.
std::vector<std::string> finishPendingChange(const std::string& table, const std::string& store);

} // namespace lrp::reference
