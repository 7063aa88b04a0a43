#include "files/atomic_write.hpp"

#include "files/file_names.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lrp {

namespace {

void writeAll(int fd, const std::string& bytes, const std::string& target);

[[noreturn]] void failWriting(int errorNumber, const std::string& target) {
    throw InputOutputError(writeErrorText(errorNumber, target));
}

// The existing file's mode, which its replacement keeps; nothing for a new
// file, which gets the mode of any new file (0666 less the umask) when the
// temporary file is created.
std::optional<mode_t> existingMode(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    return std::nullopt;
}

// Six random letters or digits in place of the pattern's "XXXXXX".
void fillRandomPart(std::string& name, std::size_t end, std::random_device& random) {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    for (std::size_t i = end - 6; i < end; ++i)
        name[i] = kChars[pick(random)];
}

// The temporary file's name in `folder`: hidden, after the target's name,
// ending with its extension, and short enough for the file system even when
// the target's own name is near the limit.
std::string temporaryPattern(const std::string& folder, const std::string& name,
                             std::string& extension) {
    extension = name.substr(stripExtension(name).size());
    const std::size_t fixed = 1 + 7; // the leading "." and "-XXXXXX"
    if (fixed + extension.size() > NAME_MAX) extension.clear();
    const std::size_t room = NAME_MAX - fixed - extension.size();
    return folder + "." + name.substr(0, std::min(room, name.size())) + "-XXXXXX" + extension;
}

// Creates the temporary file beside `file` and returns its open descriptor;
// `path` gets its name. Failures name `target`, the file the user chose.
int createTemporary(const std::string& file, const std::string& target, std::string& path) {
    // Split where the file system does: "\\" and ":" are plain characters here.
    const std::size_t slash = file.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string extension;
    const std::string pattern =
        temporaryPattern(file.substr(0, nameStart), file.substr(nameStart), extension);
    // Created with the mode of a new file (the umask applies) instead of
    // mkstemp's private one; the umask itself is never touched.
    std::random_device random;
    std::string name = pattern;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fillRandomPart(name, name.size() - extension.size(), random);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            path = name;
            return fd;
        }
        if (errno != EEXIST) failWriting(errno, target);
    }
    failWriting(EEXIST, target);
}

// The file the write replaces: the target, or the file a symbolic link
// leads to, so that the link stays and its file gets the new contents. Only
// a regular file may be replaced: a rename over a device, a fifo or a folder
// would swap out the node itself (/dev/full would become a plain file).
std::string fileToReplace(const std::string& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return target; // a new file; a missing folder fails on creation
        failWriting(errno, target);
    }
    std::string file = target;
    if (S_ISLNK(info.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(target.c_str(), nullptr),
                                                         &std::free);
        if (!real) failWriting(errno, target); // a link to nowhere
        file = real.get();
        if (::stat(file.c_str(), &info) != 0) failWriting(errno, target);
    }
    if (!S_ISREG(info.st_mode)) failWriting(EACCES, target);
    // A file the user may not write is not replaced, even when its folder
    // would allow the rename.
    if (::access(file.c_str(), W_OK) != 0) failWriting(errno, target);
    return file;
}

// An existing file in a folder the user may not write: no temporary file
// can go beside it, so it is written in place (the only way left).
bool mustWriteInPlace(const std::string& file) {
    if (!existingMode(file)) return false;
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    return ::access(folder.c_str(), W_OK) != 0;
}

void writeInPlace(const std::string& file, const std::string& bytes, const std::string& target) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) failWriting(errno, target);
    try {
        writeAll(fd, bytes, target);
    } catch (...) {
        ::close(fd);
        throw;
    }
    int error = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) failWriting(error, target);
}

void writeAll(int fd, const std::string& bytes, const std::string& target) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failWriting(errno, target);
        done += static_cast<std::size_t>(n);
    }
}

// Gives the file the mode of `file` when it exists, flushes it to the disk
// and closes it.
void finishFile(int fd, const std::string& file, const std::string& target) {
    int error = 0;
    if (const auto mode = existingMode(file); mode && ::fchmod(fd, *mode) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // close can report a delayed write error; it must be seen.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) failWriting(error, target);
}

// Flushes and closes a temporary file that a callback wrote by name.
void finishNamedFile(const std::string& path, const std::string& file, const std::string& target) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failWriting(errno, target);
    finishFile(fd, file, target);
}

// Removes the temporary file unless it was renamed over the target.
class TemporaryGuard {
public:
    explicit TemporaryGuard(std::string path) : path_(std::move(path)) {}
    ~TemporaryGuard() {
        // Best effort while another error is already on its way to the user.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryGuard(const TemporaryGuard&) = delete;
    TemporaryGuard& operator=(const TemporaryGuard&) = delete;
    void release() { path_.clear(); }

private:
    std::string path_;
};

void renameOver(const std::string& path, const std::string& file, const std::string& target,
                TemporaryGuard& guard) {
    if (::rename(path.c_str(), file.c_str()) != 0) failWriting(errno, target);
    guard.release();
}

} // namespace

void writeFileAtomically(const std::string& target,
                         const std::function<void(const std::string& tempPath)>& writeTo) {
    const std::string file = fileToReplace(target);
    if (mustWriteInPlace(file)) {
        writeTo(file);
        return;
    }
    std::string path;
    const int fd = createTemporary(file, target, path);
    TemporaryGuard guard(path);
    if (::close(fd) != 0) failWriting(errno, target);
    writeTo(path);
    finishNamedFile(path, file, target);
    renameOver(path, file, target, guard);
}

void writeBytesAtomically(const std::string& target, const std::string& bytes) {
    const std::string file = fileToReplace(target);
    if (mustWriteInPlace(file)) {
        writeInPlace(file, bytes, target);
        return;
    }
    std::string path;
    const int fd = createTemporary(file, target, path);
    TemporaryGuard guard(path);
    try {
        writeAll(fd, bytes, target);
    } catch (...) {
        ::close(fd); // the write error is the one to report
        throw;
    }
    finishFile(fd, file, target);
    renameOver(path, file, target, guard);
}

void checkWritable(const std::string& target) {
    const std::string file = fileToReplace(target);
    if (mustWriteInPlace(file)) return;
    // Only creating the temporary file tells for sure (a read-only mount, a
    // full inode table, an access list): try it, and leave nothing.
    std::string path;
    const int fd = createTemporary(file, target, path);
    ::close(fd);
    ::unlink(path.c_str());
}

} // namespace lrp
