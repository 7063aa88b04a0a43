// Every file the programs write goes through the write loop
// (files/atomic_write.hpp, or a set folder's writer built on its rules): a
// writer of its own would skip the checks that keep inputs, existing and
// read-only files. This scan of src/ fails when a file-writing call appears
// anywhere else, so a new command cannot bring one in unseen.
#include "test_paths.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace lrp {
namespace {

namespace fs = std::filesystem;

// The calls that create, write or replace a file by name.
const std::regex kWritingCall(
    R"(\bofstream\b|\bfstream\b|\bfopen\s*\(|\bfreopen\s*\(|\bO_WRONLY\b|\bO_RDWR\b|\bO_CREAT\b|)"
    R"(\bO_TRUNC\b|\bQIODevice::(WriteOnly|ReadWrite|Append)\b|\bQSaveFile\b|\.save\s*\(|)"
    R"(\bsetFileName\s*\(|\brename(at2?)?\s*\(|\blinkat\s*\(|\bsymlink\s*\(|\bcopy_file\b|)"
    R"(\bfilesystem::copy\b|\bmkstemp\w*\s*\(|\bcreat\s*\()");

// The only places allowed to write, each with why.
const std::map<std::string, std::string> kAllowed = {
    {"files/atomic_write.cpp", "the write loop itself"},
    {"sets/set_files.cpp", "a set folder's writer: no-replace renames inside its locked folder, "
                           "following the write loop's rules"},
    {"render/export_file.cpp", "the JPEG encoder's stream, opened on the temporary file "
                               "writeFileAtomically hands it"},
    {"render/vector_document.cpp", "a QBuffer in memory that the SVG and PDF painters fill; "
                                   "the write loop writes its bytes"},
    {"render/bmp_writer.cpp", "QImage::save into a memory buffer (a PNG encoded before the "
                              "write loop writes its bytes)"},
};

std::string withoutComments(const std::string& line) {
    const std::size_t comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

TEST(WriteLoopGuard, NoFileIsWrittenOutsideTheWriteLoop) {
    const fs::path source = fs::path(test_support::testData()) / ".." / ".." / "src";
    ASSERT_TRUE(fs::is_directory(source)) << source;
    std::set<std::string> used;
    std::string found;
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
        ++scanned;
        const std::string name = fs::relative(entry.path(), source).generic_string();
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            if (!std::regex_search(withoutComments(line), kWritingCall)) continue;
            if (kAllowed.count(name)) {
                used.insert(name);
                continue;
            }
            found += "  src/" + name + ":" + std::to_string(number) + ": " + line + "\n";
        }
    }
    EXPECT_GT(scanned, 100); // the scan saw the sources, not an empty folder
    EXPECT_EQ(found, "") << "files written outside files/atomic_write.hpp:\n" << found;
    // An entry no longer needed is taken off, so the list stays the truth.
    for (const auto& [name, why] : kAllowed)
        EXPECT_TRUE(used.count(name))
            << "src/" << name << " is allowed (" << why << ") but writes nothing any more";
}

// Folders are listed by one function, sets::listFolder, which tells a link
// from a file so that readers refuse it rather than follow it.
TEST(WriteLoopGuard, FoldersAreListedInOnePlace) {
    const std::regex listing(
        R"(\bdirectory_iterator\b|\b(fd)?opendir\s*\(|\breaddir\s*\(|\bscandir\s*\(|\bQDir\b|)"
        R"(\bglob\s*\()");
    EXPECT_TRUE(std::regex_search(std::string("fs::directory_iterator it(f);"), listing));
    const fs::path source = fs::path(test_support::testData()) / ".." / ".." / "src";
    std::string found;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
        const std::string name = fs::relative(entry.path(), source).generic_string();
        if (name == "sets/set_files.cpp") continue; // listFolder, and the stale-file sweep
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number)
            if (std::regex_search(withoutComments(line), listing))
                found += "  src/" + name + ":" + std::to_string(number) + ": " + line + "\n";
    }
    EXPECT_EQ(found, "") << "folders listed outside sets::listFolder:\n" << found;
}

// The scan would miss what its pattern misses: each kind of call is caught.
TEST(WriteLoopGuard, ThePatternCatchesEachWritingCall) {
    for (const char* line :
         {"std::ofstream out(path);", "FILE* f = fopen(p, \"w\");",
          "int fd = ::open(p, O_WRONLY | O_CREAT, 0644);", "file.open(QIODevice::WriteOnly);",
          "image.save(path);", "::rename(a, b);", "renameat2(d, a, d, b, 0);",
          "fs::copy_file(a, b);", "generator.setFileName(name);"})
        EXPECT_TRUE(std::regex_search(std::string(line), kWritingCall)) << line;
    for (const char* line : {"const int fd = ::open(p, O_RDONLY | O_CLOEXEC);",
                             "std::ifstream in(path);", "QFile::exists(name)"})
        EXPECT_FALSE(std::regex_search(std::string(line), kWritingCall)) << line;
}

} // namespace
} // namespace lrp
