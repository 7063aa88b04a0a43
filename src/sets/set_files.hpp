#pragma once
// The files of a set in one folder. Each file is written under a temporary
// name and renamed, so no file is ever seen half-written under its own
// name; nothing is flushed per file, the whole folder is made durable by one
// sync() at the end.
#include <atomic>
#include <string>
#include <string_view>

namespace lrp::sets {

// folder + "/" + name ("name" alone for an empty folder).
std::string pathInFolder(const std::string& folder, const std::string& name);

// A regular file's whole contents. Throws InputOutputError naming the file.
std::string readWholeFile(const std::string& path);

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

    // Safe from several threads at once. Without `replace`, an existing file
    // of that name is kept and the write fails. Throws InputOutputError.
    void write(const std::string& name, std::string_view bytes, bool replace);

    // Removes the file; nothing when there is none. Throws InputOutputError.
    void remove(const std::string& name);

    // Flushes the file system that holds the folder. Throws InputOutputError.
    void sync() const;

private:
    std::string path_;
    int fd_ = -1;
    std::atomic<unsigned> temporaries_{0};
};

} // namespace lrp::sets
