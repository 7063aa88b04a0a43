/*
 * Gives a test a temporary folder of its own that lasts as long as the object, with helpers to
 * fill and list it and to read a file back whole.
 */
#pragma once
// A private folder for a test's files, removed with everything in it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lrp::test_support {

class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the six X's in place as it creates the folder, so it needs a writable
        // buffer and path_ is taken only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "lrpcity-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would share one folder, and the first to go would delete it under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes `bytes` exactly (binary) and returns the file's path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
        return file(name);
    }

    // Names of what the folder holds, sorted.
    std::string listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorted, files b and a give "a;b;".
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& name : names)
            joined += name + ";";
        return joined;
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace lrp::test_support
