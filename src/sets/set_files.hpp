#pragma once
// The files of a set in one folder. Each file is written under a temporary
// name and renamed, so no file is ever seen half-written under its own
// name; nothing is flushed per file, the whole folder is made durable by one
// sync() at the end. A set folder holds regular files only: a symbolic link
// or anything else under a set's name is refused, never followed.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lrp::sets {

// folder + "/" + name ("name" alone for an empty folder).
std::string pathInFolder(const std::string& folder, const std::string& name);

// Whether a file is reached through symbolic links: a set's own files are
// not (a link could lead anywhere, a root-only file included); a file the
// user names on the command line is.
enum class Links { Follow, Refuse };

// A regular file's whole contents, at most `limit` bytes (checked before
// reading). Throws InputOutputError naming the file: missing, a link when
// refused, no regular file (a fifo is refused without waiting), too large.
std::string readWholeFile(const std::string& path, uint64_t limit, Links links = Links::Follow);

// A file streamed once: its SHA-256 and its first `keep` bytes, in bounded
// memory whatever its size. Throws as readWholeFile.
struct FileDigest {
    std::string sha256;
    std::string head; // the first `keep` bytes
    uint64_t size = 0;
};
FileDigest digestFile(const std::string& path, std::size_t keep, Links links = Links::Follow);

// The hidden temporary files a set's writer leaves when it is stopped half-way.
bool isSetTemporaryName(const std::string& name);

// What a folder holds, each entry as it is, never through a link: every
// reader of a set's or a results folder lists it with this, so that a link
// (which could lead to a file only root may read) is seen as one and
// refused by name. Hidden names are listed too; sorted by name. Throws
// InputOutputError naming the folder when it cannot be listed.
enum class EntryKind { Regular, Link, Other };
struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::Other;
};
std::vector<FolderEntry> listFolder(const std::string& folder);

// A file found in a folder rather than named by the user: throws
// InputOutputError naming it unless it is a regular file reached without a
// link ("is a symbolic link, which is not followed here"); a missing file
// throws as reading it would.
void checkFolderFile(const std::string& path);

class SetFolder {
public:
    // Opens the folder, creating it (and missing parents) when `create`.
    // Throws InputOutputError naming it.
    SetFolder(const std::string& path, bool create);
    ~SetFolder();
    SetFolder(const SetFolder&) = delete;
    SetFolder& operator=(const SetFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& name) const { return pathInFolder(path_, name); }
    bool contains(const std::string& name) const;

    // Only one run writes into a folder at a time: the second is refused
    // (InputOutputError) instead of mixing its files with the first's. The
    // lock lasts as long as this object; where the file system has no
    // locks, none is taken.
    void lock();

    // Removes the folders the constructor created, when nothing was put in
    // them (a set refused before its first file leaves no empty folder).
    void discardIfUnused();

    // Safe from several threads at once. Without `replace`, an existing file
    // of that name is kept and the write fails. With it, an existing file is
    // replaced only when it is a regular file the user may write, and keeps
    // its permissions. Throws InputOutputError naming the file.
    void write(const std::string& name, std::string_view bytes, bool replace);

    // Files that must agree (the manifest's two forms), by name: each
    // written and flushed, then all renamed into place, or none. Follows
    // write's rules for existing files.
    void writeTogether(const std::vector<std::pair<std::string, std::string>>& files, bool replace);

    // Throws InputOutputError when an existing file of that name may not be
    // replaced (see write).
    void checkReplaceable(const std::string& name) const { replacedMode(name); }

    // Removes a file if it is there (not a folder). Throws InputOutputError.
    void remove(const std::string& name);

    // Removes what an interrupted run left: hidden temporary files.
    void removeStaleTemporaries();

    // Makes the folder's entries durable (removed and renamed names).
    void syncEntries() const;

    // Flushes the file system that holds the folder. Throws InputOutputError.
    void sync() const;

private:
    // The mode of the file a write replaces, checked as write says; -1 for
    // no file of that name.
    int replacedMode(const std::string& name) const;

    std::string path_;
    int fd_ = -1;
    std::vector<std::string> created_; // folders made by the constructor, outermost first
    std::atomic<unsigned> temporaries_{0};
};

} // namespace lrp::sets
