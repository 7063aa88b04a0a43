#include "files/atomic_write.hpp"

#include "files/file_names.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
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

// Creates the temporary file and returns its open descriptor; `path` gets its name.
int createTemporary(const std::string& target, std::string& path) {
    const std::string name = fileNamePart(target);
    const std::string extension = name.substr(stripExtension(name).size());
    std::string pattern = folderPart(target) + "." + name + "-XXXXXX" + extension;
    std::vector<char> chars(pattern.begin(), pattern.end());
    chars.push_back('\0');
    const int fd = ::mkostemps(chars.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd < 0) failWriting(errno, target);
    path.assign(chars.data());
    return fd;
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

// Gives the file its final mode, flushes it to the disk and closes it.
void finishFile(int fd, const std::string& target) {
    int error = 0;
    if (::fchmod(fd, finalMode(target)) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // close can report a delayed write error; it must be seen.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) failWriting(error, target);
}

// Flushes and closes a temporary file that a callback wrote by name.
void finishNamedFile(const std::string& path, const std::string& target) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failWriting(errno, target);
    finishFile(fd, target);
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

void renameOver(const std::string& path, const std::string& target, TemporaryGuard& guard) {
    if (::rename(path.c_str(), target.c_str()) != 0) failWriting(errno, target);
    guard.release();
}

} // namespace

void writeFileAtomically(const std::string& target,
                         const std::function<void(const std::string& tempPath)>& writeTo) {
    std::string path;
    const int fd = createTemporary(target, path);
    TemporaryGuard guard(path);
    if (::close(fd) != 0) failWriting(errno, target);
    writeTo(path);
    finishNamedFile(path, target);
    renameOver(path, target, guard);
}

void writeBytesAtomically(const std::string& target, const std::string& bytes) {
    std::string path;
    const int fd = createTemporary(target, path);
    TemporaryGuard guard(path);
    try {
        writeAll(fd, bytes, target);
    } catch (...) {
        ::close(fd); // the write error is the one to report
        throw;
    }
    finishFile(fd, target);
    renameOver(path, target, guard);
}

} // namespace lrp
