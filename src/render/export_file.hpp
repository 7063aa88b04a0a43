#pragma once
// A stdio file the picture writers write a temporary file through: buffered,
// closed on every path, and every failure reported with the target's name.
#include <cstdio>
#include <string>

namespace lrp {

class ExportFile {
public:
    // `path` is the file written, `target` the name the user will see.
    ExportFile(const std::string& path, const std::string& target);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    std::FILE* handle() { return file_; }
    void write(const void* data, size_t size);
    // Flushes and closes; throws when the data did not all reach the file.
    void close();
    [[noreturn]] void fail(int errorNumber) const;

private:
    std::FILE* file_ = nullptr;
    std::string target_;
};

// A picture that cannot be written at all (empty, or beyond a format's
// limits): the window's French reason, and the same in English.
[[noreturn]] void failPicture(const std::string& target, const std::string& reason,
                              const std::string& englishReason);

} // namespace lrp
