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
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lrp {

namespace {

[[noreturn]] void failWriting(int errorNumber, const std::string& target) {
    throw InputOutputError(writeErrorText(errorNumber, target));
}

// The mode a newly created file would get, or the existing target's mode:
// the temporary file is created private and must not keep that.
mode_t finalMode(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
    const mode_t mask = ::umask(0); // reading the mask means setting it; put it back at once
    ::umask(mask);
    return 0666 & ~mask;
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
    std::vector<char> chars(pattern.begin(), pattern.end());
    chars.push_back('\0');
    const int fd = ::mkostemps(chars.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd < 0) failWriting(errno, target);
    path.assign(chars.data());
    return fd;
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
    return file;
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

// Gives the file the mode of `file`, flushes it to the disk and closes it.
void finishFile(int fd, const std::string& file, const std::string& target) {
    int error = 0;
    if (::fchmod(fd, finalMode(file)) != 0) error = errno;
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

} // namespace lrp
