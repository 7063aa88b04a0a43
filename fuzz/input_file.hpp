#pragma once
// The fuzzer's bytes as a file the readers can open by name: an in-memory
// file (no disk traffic), reached through /proc/self/fd, rewritten per run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace lrp::fuzz {

class InputFile {
public:
    InputFile() {
        fd_ = ::memfd_create("lrpcity-fuzz-input", MFD_CLOEXEC);
        if (fd_ < 0) fail("memfd_create");
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~InputFile() { ::close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Replaces the file's contents by the bytes; returns its path.
    const std::string& hold(const uint8_t* data, std::size_t size) {
        if (::ftruncate(fd_, 0) != 0) fail("ftruncate");
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) fail("pwrite");
            done += static_cast<std::size_t>(n);
        }
        return path_;
    }

private:
    // The harness itself failed: not a finding in the code under test.
    [[noreturn]] static void fail(const char* what) {
        std::perror(what);
        std::abort();
    }

    int fd_ = -1;
    std::string path_;
};

} // namespace lrp::fuzz
