#include "failing_disk.hpp"
#include "files/atomic_write.hpp"
#include "model/errors.hpp"
#include "scratch_folder.hpp"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lrp {

using test_support::failureText;
using test_support::FileSizeLimit;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Runs `check` as a user the permission bits apply to (root may write any
// file): in a child process as "nobody" when the tests run as root. Returns
// what `check` reports, or nothing when no such user can be taken on.
std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return check();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const std::string report = dropped ? check() : "";
        if (::write(pipeEnds[1], report.data(), report.size()) < 0) ::_exit(1);
        ::_exit(dropped ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return report;
}

// Writes "new" over a file holding "old" with the given file and folder
// modes; reports the failure, the contents and mode after, and the listing.
std::string replaceWithModes(mode_t fileMode, mode_t folderMode) {
    ScratchFolder folder;
    const std::string target = folder.write("city.dat", "old");
    ::chmod(target.c_str(), fileMode);
    ::chmod(folder.path().c_str(), folderMode);
    const std::string failure = failureText([&] { writeBytesAtomically(target, "new"); });
    ::chmod(folder.path().c_str(), 0700);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", modeOf(target));
    return failure.substr(0, failure.find(" : ")) + "|" + readAll(target) + "|" + mode + "|" +
           folder.listing();
}

} // namespace

TEST(AtomicWrite, PermissionsOfTheFileAndItsFolder) {
    struct Case {
        mode_t file, folder;
        const char* outcome; // failure | contents | mode | listing
    };
    const Case cases[] = {
        {0444, 0700, "Accès au fichier refusé|old|0444|city.dat;"}, // read-only file
        {0640, 0500, "no failure|new|0640|city.dat;"}, // folder without write: in place
        {0604, 0700, "no failure|new|0604|city.dat;"}, // replaced, keeps its mode
    };
    for (const Case& c : cases) {
        const auto outcome = asOrdinaryUser([&] { return replaceWithModes(c.file, c.folder); });
        if (!outcome) GTEST_SKIP() << "no user without the right to write every file";
        EXPECT_EQ(*outcome, c.outcome) << std::oct << c.file << " in " << c.folder;
    }
}

TEST(AtomicWrite, NewFileTakesTheUmaskWithoutChangingIt) {
    ScratchFolder folder;
    const mode_t previous = ::umask(027);
    writeBytesAtomically(folder.file("a.dat"), "x");
    writeFileAtomically(folder.file("b.dat"), [](const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("x", file);
        std::fclose(file);
    });
    const mode_t during = ::umask(previous);
    EXPECT_EQ(during, 027u);
    EXPECT_EQ(modeOf(folder.file("a.dat")), 0640u);
    EXPECT_EQ(modeOf(folder.file("b.dat")), 0640u);
}

TEST(AtomicWrite, CreatesAndReplaces) {
    ScratchFolder folder;
    const std::string target = folder.file("city.dat");
    writeBytesAtomically(target, "first\r\n");
    EXPECT_EQ(readAll(target), "first\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(target), 0666 & ~mask);

    ::chmod(target.c_str(), 0640);
    writeBytesAtomically(target, "second");
    EXPECT_EQ(readAll(target), "second");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(folder.listing(), "city.dat;");
}

TEST(AtomicWrite, MissingFolder) {
    ScratchFolder folder;
    const std::string target = folder.file("missing/city.dat");
    EXPECT_EQ(failureText([&] { writeBytesAtomically(target, "x"); }),
              "Chemin d'accès introuvable : " + target);
    EXPECT_EQ(folder.listing(), "");
}

TEST(AtomicWrite, DirectoryInPlaceOfTheTarget) {
    ScratchFolder folder;
    const std::string target = folder.file("city.dat");
    folder.write("keep", "");
    std::filesystem::create_directory(target);
    folder.write("city.dat/inside", "kept");
    EXPECT_EQ(failureText([&] { writeBytesAtomically(target, "x"); }),
              "Accès au fichier refusé : " + target);
    EXPECT_EQ(folder.listing(), "city.dat;keep;");
    EXPECT_EQ(readAll(target + "/inside"), "kept");
}

TEST(AtomicWrite, FullDiskLeavesTheOldFile) {
    ScratchFolder folder;
    const std::string target = folder.write("city.dat", "old contents");
    std::string failure;
    {
        FileSizeLimit limit(100);
        failure = failureText([&] { writeBytesAtomically(target, std::string(5000, 'x')); });
    }
    EXPECT_EQ(failure, "Disque plein : " + target);
    EXPECT_EQ(readAll(target), "old contents");
    EXPECT_EQ(folder.listing(), "city.dat;");
}

TEST(AtomicWrite, WriterGetsAHiddenNameWithTheSameExtension) {
    ScratchFolder folder;
    const std::string target = folder.file("picture.Bmp");
    writeFileAtomically(target, [&](const std::string& temp) {
        EXPECT_EQ(std::filesystem::path(temp).parent_path(), folder.path());
        EXPECT_EQ(std::filesystem::path(temp).extension(), ".Bmp");
        EXPECT_EQ(std::filesystem::path(temp).filename().string().front(), '.');
        std::ofstream(temp, std::ios::binary) << "BM";
    });
    EXPECT_EQ(readAll(target), "BM");
    EXPECT_EQ(folder.listing(), "picture.Bmp;");
}

TEST(AtomicWrite, FailingWriterLeavesNothingBehind) {
    ScratchFolder folder;
    const std::string target = folder.write("picture.jpg", "old");
    EXPECT_THROW(writeFileAtomically(target,
                                     [](const std::string& temp) {
                                         std::ofstream(temp) << "half";
                                         throw InputOutputError("codec failed");
                                     }),
                 InputOutputError);
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(folder.listing(), "picture.jpg;");
}

} // namespace lrp
