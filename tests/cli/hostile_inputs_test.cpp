// Hostile files and disks met by the commands as a user runs them: every
// command-line reader refuses an instance file it would have to guess at,
// and every picture writer leaves the old file when the disk fills up.
#include "cli/cli_runner.hpp"
#include "files/failing_disk.hpp"
#include "test_paths.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::runCli;
using test_support::ScratchFolder;

namespace {

std::string withCrLineEnds(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at + 1, 1);
    return text;
}

} // namespace

// The window reads these as seed 0, as a cut seed, or as a file holding
// only its seed; a command would then work on another city than the file's.
TEST(HostileInputs, InstanceFilesNoCommandGuessesAt) {
    ScratchFolder folder;
    folder.write("empty.dat", "");
    folder.write("nul.dat", std::string(4096, '\0'));
    folder.write("long.dat", std::string(32, '0') + "123456790\r\n");
    folder.write("cr.dat",
                 withCrLineEnds(readAll(test_support::testData() + "/city_123456790_p1dir0.dat")));
    folder.write("plan.txt", "0\n");
    const std::pair<const char*, const char*> files[] = {
        {"empty.dat", "empty.dat: holds no seed"},
        {"nul.dat", "nul.dat: holds no seed"},
        {"long.dat", "long.dat:1: expected a whole number (a signed 32-bit integer), found a word "
                     "of more than 32 characters"},
        {"cr.dat", "cr.dat: line 7 differs from the instance its seed rebuilds"},
    };
    const std::pair<const char*, const char*> commands[] = {
        {"info", ""},
        {"evaluate", "plan.txt"},
        {"render", "-o x.png"},
        {"export", "--to json -o x.json"},
        {"solve", "-o p --iterations 1"},
    };
    const std::string listing = folder.listing();
    for (const auto& [file, failure] : files)
        for (const auto& [command, rest] : commands) {
            const Outcome run = runCli(folder, command, std::string(file) + " " + rest);
            EXPECT_EQ(run.status, 1) << command << " " << file;
            EXPECT_EQ(run.err.rfind("lrpcity-cli " + std::string(command) + ": " + failure, 0), 0u)
                << command << " " << file << ": " << run.err;
            EXPECT_EQ(folder.listing(), listing) << command << " " << file;
        }
}

// Each format's writer: its errors, the last flush and close included,
// reach the atomic writer, which leaves the old file.
TEST(HostileDisks, PicturesOnAFullDiskLeaveTheOldFile) {
    ScratchFolder folder;
    for (const char* name : {"city.png", "city.bmp", "city.jpg", "city.svg", "city.pdf"}) {
        folder.write(name, "old picture");
        Outcome run;
        {
            test_support::FileSizeLimit full(10000);
            run = runCli(folder, "render", test_support::kExampleCity + " -o " + name + " --force");
        }
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.err,
                  "lrpcity-cli render: " + std::string(name) +
                      ": the file would exceed the largest size allowed; nothing written\n");
        EXPECT_EQ(readAll(folder.file(name)), "old picture") << name;
    }
    EXPECT_EQ(folder.listing(), "city.bmp;city.jpg;city.pdf;city.png;city.svg;");
}

// A real file system filled up, where the test may mount one: the write
// fails on the last blocks, not on a size limit.
TEST(HostileDisks, PictureOnAFullTmpfs) {
    ScratchFolder folder;
    const std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    folder.write("disk/city.png", "old picture");
    // Fill the disk until it refuses a byte.
    {
        std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    const Outcome run =
        runCli(folder, "render", test_support::kExampleCity + " -o disk/city.png --force");
    const std::string kept = readAll(disk + "/city.png");
    const bool leftover = std::distance(std::filesystem::directory_iterator(disk), {}) != 2;
    ::umount(disk.c_str());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lrpcity-cli render: disk/city.png: the disk is full; nothing written\n");
    EXPECT_EQ(kept, "old picture");
    EXPECT_FALSE(leftover) << "a temporary file stayed";
}

// A link inside a set's or a results folder is refused by name, never
// followed: it could lead to a file only root may read, whose first line a
// message would quote.
TEST(HostileInputs, LinksInsideFoldersAreNotFollowed) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o S").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "S -o P --iterations 1").status, 0);
    folder.write("secret", "the secret line\n");
    std::filesystem::create_directory(folder.file("L"));
    std::filesystem::copy_file(folder.file("S/city-1.dat"), folder.file("L/city-1.dat"));
    std::filesystem::create_symlink(folder.file("S/city-2.dat"), folder.file("L/city-2.dat"));
    std::filesystem::create_directory(folder.file("Q"));
    std::filesystem::create_symlink(folder.file("P/city-1.txt"), folder.file("Q/city-1.txt"));
    std::filesystem::copy_file(folder.file("P/city-2.txt"), folder.file("Q/city-2.txt"));
    std::filesystem::create_symlink(folder.file("secret"), folder.file("S/city-2.txt"));
    std::filesystem::create_directory(folder.file("M"));
    for (const char* name : {"manifest.json", "manifest.csv", "city-1.dat"})
        std::filesystem::copy_file(folder.file(std::string("S/") + name),
                                   folder.file(std::string("M/") + name));
    std::filesystem::create_symlink(folder.file("S/city-2.dat"), folder.file("M/city-2.dat"));
    const struct {
        const char* subcommand;
        const char* arguments;
        const char* named; // the link, named in the message
    } cases[] = {
        {"render", "S/city-1.dat S/city-2.dat -o R/", "S/city-2.txt: is a symbolic link"},
        {"solve", "L -o X --iterations 1", "L/city-2.dat: is a symbolic link"},
        {"evaluate", "L P", "L/city-2.dat: is a symbolic link"},
        {"evaluate", "S Q", "Q/city-1.txt: is a symbolic link"},
        {"export", "M --to json -o EX/", "M/city-2.dat: is a symbolic link"},
        {"info", "M", "M/city-2.dat: is a symbolic link"},
    };
    for (const auto& c : cases) {
        const Outcome run = runCli(folder, c.subcommand, c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err.find("secret line"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("X/city-2.txt")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("R/city-1.png")));
}

// A folder with no instance file is no success, and a results folder given
// for the set (swapped arguments) is the usual way to get one.
TEST(HostileInputs, FoldersWithoutInstancesAreBadArguments) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o S").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "S -o P --iterations 1").status, 0);
    std::filesystem::create_directory(folder.file("E"));
    const struct {
        const char* subcommand;
        const char* arguments;
        const char* err;
    } cases[] = {
        {"evaluate", "E P", "lrpcity-cli evaluate: no instance files in E (arguments swapped?)\n"},
        {"solve", "E -o X", "lrpcity-cli solve: no instance files in E (arguments swapped?)\n"},
        {"evaluate", "P S", "lrpcity-cli evaluate: no instance files in P (arguments swapped?)\n"},
        {"evaluate", "P S --csv t.csv",
         "lrpcity-cli evaluate: no instance files in P (arguments swapped?)\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = runCli(folder, c.subcommand, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("X")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("t.csv")));
}

} // namespace lrp
