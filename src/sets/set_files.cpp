#include "sets/set_files.hpp"

#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lrp::sets {

namespace {

[[noreturn]] void failWriting(int errorNumber, const std::string& path) {
    throw InputOutputError(writeErrorText(errorNumber, path));
}

[[noreturn]] void failReading(int errorNumber, const std::string& path) {
    throw InputOutputError(path + ": " + readErrorText(errorNumber));
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failWriting(errno, path);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Renames without replacing; where the file system cannot do that in one
// step, a hard link (which never replaces) and an unlink do it.
int renameKeepingExisting(int dir, const char* from, const char* to) {
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::linkat(dir, from, dir, to, 0) != 0) return -1;
    return ::unlinkat(dir, from, 0);
}

} // namespace

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failReading(errno, path);
    struct stat info {};
    std::string bytes;
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EACCES; // a device or fifo could be read for ever
    char buffer[65536];
    while (error == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error != 0) failReading(error, path);
    return bytes;
}

SetFolder::SetFolder(const std::string& path, bool create) : path_(path) {
    if (create) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) failWriting(error.value(), path);
    }
    fd_ = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) failWriting(errno, path);
}

SetFolder::~SetFolder() {
    ::close(fd_);
}

bool SetFolder::contains(const std::string& name) const {
    struct stat info {};
    return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void SetFolder::write(const std::string& name, std::string_view bytes, bool replace) {
    const std::string path = pathOf(name);
    std::string temporary;
    int fd = -1;
    do {
        // Hidden, and short enough for the file system whatever the name.
        temporary.assign(1, '.');
        temporary.append(name, 0, 200);
        temporary += ".part";
        temporary += std::to_string(temporaries_++);
        fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) failWriting(errno, path);
    int error = 0;
    try {
        writeAll(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        ::unlinkat(fd_, temporary.c_str(), 0);
        throw;
    }
    if (::close(fd) != 0) error = errno;
    if (error == 0) {
        const int renamed = replace ? ::renameat(fd_, temporary.c_str(), fd_, name.c_str())
                                    : renameKeepingExisting(fd_, temporary.c_str(), name.c_str());
        if (renamed != 0) error = errno;
    }
    if (error == 0) return;
    ::unlinkat(fd_, temporary.c_str(), 0); // best effort; the error below is the one to see
    if (error == EEXIST)
        throw InputOutputError(path + ": exists already; not replaced without --force");
    failWriting(error, path);
}

void SetFolder::remove(const std::string& name) {
    if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) failWriting(errno, pathOf(name));
}

void SetFolder::sync() const {
    if (::syncfs(fd_) != 0) failWriting(errno, path_);
}

} // namespace lrp::sets
