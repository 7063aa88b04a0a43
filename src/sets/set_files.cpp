/*
 * Reads, hashes and lists files, and writes a set's files into one folder. SetFolder keeps a
 * descriptor of the folder open for its whole life and uses it for locking, syncing and most file
 * operations. An instance file is written under a hidden temporary name and then renamed, so its
 * final name does not show a half-written file. Callers take lock() first, then clear old
 * temporaries, and only then start writing, since the clearing would also delete a temporary still
 * in use.
 */
#include "sets/set_files.hpp"

#include "files/atomic_write.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "sets/manifest.hpp"
#include "sets/sha256.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lrp::sets {

namespace {

constexpr std::size_t kReadChunk = 65536;

[[noreturn]] void failWriting(int errorNumber, const std::string& path) {
    throw writeError(errorNumber, path);
}

[[noreturn]] void existsAlready(const std::string& path) {
    throw InputOutputError::at(path, "exists already; not replaced without --force");
}

// Renames without replacing; where the file system cannot do that in one
// step, a hard link (which never replaces) and an unlink do it.
int renameKeepingExisting(int dir, const char* from, const char* to) {
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean that the file system or the kernel lacks the no-replace rename.
    // Others, EEXIST among them, are final and go to the caller through errno.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::linkat(dir, from, dir, to, 0) != 0) return -1;
    return ::unlinkat(dir, from, 0);
}

// A regular file opened for reading without waiting on a fifo and, when
// links are refused, without following one.
class OpenedFile {
public:
    OpenedFile(const std::string& path, Links links) {
        // Opening a fifo that has no writer would block without O_NONBLOCK; the flag is cleared
        // again once the file is known to be regular.
        const int flags =
            O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
        fd_ = ::open(path.c_str(), flags);
        if (fd_ < 0) {
            // O_NOFOLLOW makes open fail with ELOOP on a link, so lstat fetches the mode that the
            // message needs.
            struct stat info {};
            if (errno == ELOOP && ::lstat(path.c_str(), &info) == 0)
                throw notRegularFileError(info.st_mode, path, false);
            throw readError(errno, path);
        }
        struct stat info {};
        // Checked on the open descriptor, not the path, so the file examined is the one read
        // later. A constructor that throws does not run the destructor, so each failure from here
        // on closes the descriptor itself.
        if (::fstat(fd_, &info) != 0) fail(errno, path);
        if (!S_ISREG(info.st_mode)) {
            ::close(fd_);
            throw notRegularFileError(info.st_mode, path, false);
        }
        if (::fcntl(fd_, F_SETFL, 0) != 0) fail(errno, path);
        size_ = static_cast<uint64_t>(info.st_size);
    }
    ~OpenedFile() { ::close(fd_); }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    uint64_t size() const { return size_; }

    // Up to `room` bytes; 0 at the end.
    std::size_t read(char* buffer, std::size_t room, const std::string& path) {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, room);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) throw readError(errno, path);
        }
    }

private:
    // Takes the error number by value, as close may change errno.
    [[noreturn]] void fail(int error, const std::string& path) {
        ::close(fd_);
        throw readError(error, path);
    }
    int fd_ = -1;
    uint64_t size_ = 0;
};

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Throws when the file is over `limit` on opening. One that grows past it during reading is cut to
// exactly `limit` bytes instead.
std::string readWholeFile(const std::string& path, uint64_t limit, Links links) {
    OpenedFile file(path, links);
    if (file.size() > limit) {
        throw InputOutputError::at(path, "is " + std::to_string(file.size() >> 20) +
                                             " MB, more than the " + std::to_string(limit >> 20) +
                                             " MB read here");
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file.size()));
    char buffer[kReadChunk];
    // A file that grows while it is read stops at the limit all the same.
    while (bytes.size() <= limit) {
        const std::size_t n = file.read(buffer, sizeof buffer, path);
        if (n == 0) return bytes;
        bytes.append(buffer, n);
    }
    // Reached only with more than `limit` bytes in hand. A file of exactly `limit` bytes goes
    // round the loop once more and returns at its end.
    bytes.resize(static_cast<std::size_t>(limit));
    return bytes;
}

// Hash, size and head come from a single pass, so they describe the same bytes even if the file
// changes meanwhile. With `keep` at 100000 and full chunks, the head takes 65536 bytes from the
// first and 34464 from the second.
FileDigest digestFile(const std::string& path, std::size_t keep, Links links) {
    OpenedFile file(path, links);
    FileDigest digest;
    digest.head.reserve(std::min<uint64_t>(keep, file.size()));
    Sha256 hash;
    char buffer[kReadChunk];
    for (std::size_t n; (n = file.read(buffer, sizeof buffer, path)) > 0;) {
        const std::string_view chunk(buffer, n);
        hash.add(chunk);
        if (digest.head.size() < keep)
            digest.head.append(chunk.substr(0, keep - digest.head.size()));
        digest.size += n;
    }
    digest.sha256 = hash.hex();
    return digest;
}

// Must match the names that SetFolder::write makes, or leftovers would stay in the folder.
// ".city-7.dat.part12" matches; ".city-7.dat.part" does not, as it has no number.
bool isSetTemporaryName(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return false;
    const std::size_t part = name.rfind(".part");
    if (part != std::string::npos && part > 0 && isDigits(std::string_view(name).substr(part + 5)))
        return true;
    // The atomic writer's (manifests, results): ".manifest.json-XXXXXX.json".
    return isAtomicTemporaryName(name);
}

std::vector<FolderEntry> listFolder(const std::string& folder) {
    const std::string where = folder.empty() ? "." : folder;
    DIR* opened = ::opendir(where.c_str());
    if (!opened) throw readError(errno, folder);
    std::vector<FolderEntry> entries;
    // readdir returns null both at the end and on an error; only errno tells them apart. It is
    // therefore cleared before each call, and saved before closedir can change it.
    errno = 0;
    while (const dirent* entry = ::readdir(opened)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // An entry that cannot be examined, perhaps because it has just vanished, stays in the
        // list as Other.
        FolderEntry listed{name, EntryKind::Other};
        if (::fstatat(::dirfd(opened), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            listed.kind = S_ISLNK(info.st_mode)   ? EntryKind::Link
                          : S_ISREG(info.st_mode) ? EntryKind::Regular
                                                  : EntryKind::Other;
        entries.push_back(std::move(listed));
        errno = 0;
    }
    const int error = errno;
    ::closedir(opened);
    if (error != 0) throw readError(error, folder);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// Uses lstat, so a link is refused even when it points to a regular file.
void checkFolderFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) throw readError(errno, path);
    if (!S_ISREG(info.st_mode)) throw notRegularFileError(info.st_mode, path, false);
}

SetFolder::SetFolder(const std::string& path, bool create) : path_(path) {
    if (create) {
        // The folders that are missing, so that discardIfUnused removes
        // only what this run made.
        std::filesystem::path folder = std::filesystem::path(path).lexically_normal();
        if (folder.filename().empty()) folder = folder.parent_path(); // "out/"
        std::error_code error;
        // Walks up from the wanted folder to the first one that exists, putting each missing one
        // in front. For "out/a/b" with only "out" present, created_ becomes "out/a", "out/a/b".
        // This has to come before create_directories, after which nothing is missing.
        while (!folder.empty() && !std::filesystem::exists(folder, error)) {
            created_.insert(created_.begin(), folder.string());
            if (!folder.has_relative_path() || folder.parent_path() == folder) break;
            folder = folder.parent_path();
        }
        std::filesystem::create_directories(path, error);
        if (error) failWriting(error.value(), path);
    }
    fd_ = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) failWriting(errno, path);
}

SetFolder::~SetFolder() {
    ::close(fd_);
}

// Does not follow links, so a link whose target is gone still counts as present.
bool SetFolder::contains(const std::string& name) const {
    struct stat info {};
    return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The lock belongs to the open folder and ends when the destructor closes it. Only a lock held
// elsewhere is refused; after another error, such as a file system without locks, the run goes on
// unlocked.
void SetFolder::lock() {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    throw InputOutputError::at(path_, "another lrpcity-cli run is writing into this folder; "
                                      "run again once it has ended");
}

// Goes from the innermost folder outwards and stops at the first that cannot be removed, since its
// parents are then not empty either.
void SetFolder::discardIfUnused() {
    // rmdir removes only an empty folder: one that holds anything stays.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        if (::rmdir(it->c_str()) != 0) break;
    created_.clear();
}

// Gives the permission bits of the file to be replaced, or -1 when there is none. Links and other
// non-regular files throw.
int SetFolder::replacedMode(const std::string& name) const {
    const std::string path = pathOf(name);
    struct stat info {};
    if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return -1;
        failWriting(errno, path);
    }
    if (!S_ISREG(info.st_mode)) throw notRegularFileError(info.st_mode, path, true);
    // As for a single file: what the user may not write is not replaced.
    if (::faccessat(fd_, name.c_str(), W_OK, 0) != 0) failWriting(errno, path);
    // The superuser passes the access check whatever the mode, so a file without any write bit is
    // refused separately.
    if ((info.st_mode & 0222) == 0) throw readOnlyFileError(path);
    return static_cast<int>(info.st_mode & 07777);
}

// Writes a temporary file in the same folder, sets its mode, closes it and renames it into place.
// Each failure after the file is created removes the temporary before throwing.
void SetFolder::write(const std::string& name, std::string_view bytes, bool replace) {
    const std::string path = pathOf(name);
    const int mode = replace ? replacedMode(name) : -1;
    std::string temporary;
    int fd = -1;
    do {
        // Hidden, and short enough for the file system whatever the name.
        temporary.assign(1, '.');
        // Two long names may share their first 200 bytes; the counter still keeps their
        // temporaries apart.
        temporary.append(name, 0, 200);
        temporary += ".part";
        temporary += std::to_string(temporaries_++);
        // O_EXCL refuses a name left by an earlier run, and the loop then tries the next number. A
        // new file gets 0666 less the umask.
        fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      mode < 0 ? 0666 : (mode & 0777));
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) failWriting(errno, path);
    int error = 0;
    try {
        writeAllTo(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        ::unlinkat(fd_, temporary.c_str(), 0);
        throw;
    }
    // The umask may have narrowed the mode given to openat, so the replaced file's bits are set
    // again here.
    if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) error = errno;
    // close can report a write that failed late, so its result counts before the rename. An
    // earlier error is kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        const int renamed = replace ? ::renameat(fd_, temporary.c_str(), fd_, name.c_str())
                                    : renameKeepingExisting(fd_, temporary.c_str(), name.c_str());
        if (renamed != 0) error = errno;
    }
    if (error == 0) return;
    ::unlinkat(fd_, temporary.c_str(), 0); // best effort; the error below is the one to see
    // With `replace` off, the name can still have been taken since the caller's own check; the
    // rename notices that.
    if (error == EEXIST) existsAlready(path);
    failWriting(error, path);
}

// Checks every name before writing, so one refused file leaves all the others untouched.
void SetFolder::writeTogether(const std::vector<std::pair<std::string, std::string>>& files,
                              bool replace) {
    std::vector<std::pair<std::string, std::string>> paths;
    for (const auto& [name, bytes] : files) {
        const bool exists = replacedMode(name) >= 0; // refuses links and what may not be written
        if (exists && !replace) existsAlready(pathOf(name));
        paths.emplace_back(pathOf(name), bytes);
    }
    writeFilesAtomically(paths);
}

// A file that is already missing counts as removed.
void SetFolder::remove(const std::string& name) {
    if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) failWriting(errno, pathOf(name));
}

void SetFolder::removeStaleTemporaries() {
    // closedir closes the descriptor it was given, so it gets a copy. The copy shares the folder's
    // lock, which lasts while fd_ stays open.
    const int copy = ::dup(fd_);
    if (copy < 0) return;
    DIR* folder = ::fdopendir(copy);
    if (!folder) {
        ::close(copy);
        return;
    }
    // Names are collected first, so that nothing is deleted while readdir is still going through
    // the folder.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder))
        if (isSetTemporaryName(entry->d_name)) stale.emplace_back(entry->d_name);
    ::closedir(folder);
    for (const std::string& name : stale)
        remove(name);
}

// Makes changes to the folder's entries durable, not the contents of its files. buildSet calls it
// after removing the old manifests, so that a crash does not bring them back beside new files.
void SetFolder::syncEntries() const {
    if (::fsync(fd_) != 0) failWriting(errno, path_);
}

// Flushes the whole file system that holds the folder, which covers every instance file in one
// call but may also wait for other programs' data.
void SetFolder::sync() const {
    if (::syncfs(fd_) != 0) failWriting(errno, path_);
}

} // namespace lrp::sets
