// Every command that replaces files does so only with --force: without it
// the file stays byte for byte and the command says so; with it the file
// is replaced. And what a set may not become: a set short of --count passes
// for complete, a name the Name line cannot hold.
#include "cli/cli_runner.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::runCli;
using test_support::ScratchFolder;

TEST(RefusedUnlessForce, EveryCommandThatReplacesFiles) {
    struct Case {
        const char* name;
        std::function<void(const ScratchFolder&)> setUp;
        const char* subcommand;
        const char* arguments; // --force is added for the second run
        const char* file;      // kept without --force, replaced with it
        const char* err;
    };
    const auto oneSet = [](const ScratchFolder& f) {
        ASSERT_EQ(runCli(f, "generate", "--seeds 1..2 -o set").status, 0);
    };
    const Case cases[] = {
        {"one instance", [](const ScratchFolder& f) { f.write("city.dat", "mine"); }, "generate",
         "--seed 5 -o city.dat", "city.dat",
         "lrpcity-cli generate: city.dat: exists already; not replaced without --force\n"},
        {"a file of a set",
         [](const ScratchFolder& f) {
             std::filesystem::create_directory(f.file("set"));
             f.write("set/city-2.dat", "mine");
         },
         "generate", "--seeds 1..3 -o set", "set/city-2.dat",
         "lrpcity-cli generate: set/city-2.dat: exists already; not replaced without --force\n"},
        {"a set's manifest", oneSet, "generate", "--seeds 3..4 -o set", "set/manifest.json",
         "lrpcity-cli generate: set/manifest.json: exists already; not replaced without "
         "--force\n"},
        {"a merged manifest",
         [&](const ScratchFolder& f) {
             oneSet(f);
             std::filesystem::create_directory(f.file("whole"));
             f.write("whole/manifest.json", "mine");
         },
         "manifest", "merge set -o whole", "whole/manifest.json",
         "lrpcity-cli manifest merge: whole/manifest.json: exists already; not replaced without "
         "--force\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        c.setUp(folder);
        const std::string before = readAll(folder.file(c.file));
        const Outcome refused = runCli(folder, c.subcommand, c.arguments);
        EXPECT_EQ(refused.status, 1) << c.name;
        EXPECT_EQ(refused.err, c.err) << c.name;
        EXPECT_EQ(readAll(folder.file(c.file)), before) << c.name;
        const Outcome forced = runCli(folder, c.subcommand, c.arguments + std::string(" --force"));
        EXPECT_EQ(forced.status, 0) << c.name << ": " << forced.err;
        EXPECT_NE(readAll(folder.file(c.file)), before) << c.name;
    }
}

// Every output of every command under one rule: an existing file is kept
// without --force and replaced with it; a read-only one is kept with its
// mode even with --force (root included); a file the command reads is never
// written over (a bad argument, exit 2).
TEST(RefusedUnlessForce, EveryOutputOfEveryCommand) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o S").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "S -o P --iterations 1").status, 0);
    struct Case {
        const char* subcommand;
        const char* arguments; // writes `file`
        const char* file;
        int status;                          // of the run that writes
        std::vector<const char*> collisions; // arguments naming an input as output
    };
    const Case cases[] = {
        {"generate", "--seed 5 -o out.dat", "out.dat", 0, {}},
        {"solve",
         "S/city-1.dat -o out.txt --iterations 1",
         "out.txt",
         0,
         {"S/city-1.dat --json S/city-1.dat --iterations 1"}},
        {"solve", "S/city-1.dat --json out.json --iterations 1", "out.json", 0, {}},
        {"render", "S/city-1.dat -o out.png", "out.png", 0, {}},
        {"render", "S/city-1.dat S/city-2.dat -o R/", "R/city-2.png", 0, {}},
        {"export",
         "S/city-1.dat --to json -o out.json",
         "out.json",
         0,
         {"S/city-1.dat --to json -o S/city-1.dat"}},
        {"export", "S/city-1.dat --to csv -o T", "T/arcs.csv", 0, {}},
        {"evaluate",
         "S P --csv out.csv",
         "out.csv",
         0,
         {"S P --csv S/manifest.json", "S P --csv S/city-2.dat", "S P --csv P/city-1.txt"}},
        {"results", "merge P -o M", "M/results.json", 0, {"merge P -o P"}},
        {"manifest", "merge S -o N", "N/manifest.json", 0, {"merge S -o S"}},
    };
    auto modeOf = [](const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.subcommand) + " " + c.arguments;
        const std::string target = folder.file(c.file);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        folder.write(c.file, "mine");
        const Outcome refused = runCli(folder, c.subcommand, c.arguments);
        EXPECT_EQ(refused.status, 1) << what;
        EXPECT_NE(refused.err.find(std::string(c.file) +
                                   ": exists already; not replaced without --force"),
                  std::string::npos)
            << what << ": " << refused.err;
        EXPECT_EQ(readAll(target), "mine") << what;

        ::chmod(target.c_str(), 0444);
        const std::string forced = c.arguments + std::string(" --force");
        const Outcome readOnly = runCli(folder, c.subcommand, forced);
        EXPECT_EQ(readOnly.status, 1) << what;
        EXPECT_NE(readOnly.err.find(c.file), std::string::npos) << what << ": " << readOnly.err;
        EXPECT_EQ(readAll(target), "mine") << what;
        EXPECT_EQ(modeOf(target), 0444u) << what;

        ::chmod(target.c_str(), 0644);
        const Outcome replaced = runCli(folder, c.subcommand, forced);
        EXPECT_EQ(replaced.status, c.status) << what << ": " << replaced.err;
        EXPECT_NE(readAll(target), "mine") << what;
        EXPECT_EQ(modeOf(target), 0644u) << what;

        for (const char* collision : c.collisions) {
            const std::string arguments = collision + std::string(" --force");
            const std::string listed = folder.listing();
            const Outcome refusedInput = runCli(folder, c.subcommand, arguments);
            EXPECT_EQ(refusedInput.status, 2) << arguments << ": " << refusedInput.err;
            EXPECT_NE(refusedInput.err.find("this command reads"), std::string::npos)
                << arguments << ": " << refusedInput.err;
            EXPECT_EQ(folder.listing(), listed) << arguments;
        }
    }
    // The input files themselves are as they were.
    EXPECT_EQ(runCli(folder, "verify", "S").status, 0);
    EXPECT_EQ(runCli(folder, "evaluate", "S P").status, 0);
    // And no empty name.
    const Outcome empty = runCli(folder, "evaluate", "S P --csv ''");
    EXPECT_EQ(empty.status, 2) << empty.err;
}

// A name a command chooses itself is no file the user named: a link planted
// there is refused, --force or not, and the file it leads to stays.
TEST(RefusedUnlessForce, LinksUnderNamesACommandChooses) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o S").status, 0);
    folder.write("secret", "kept");
    struct Case {
        const char* subcommand;
        const char* arguments;
        const char* planted;
    };
    const Case cases[] = {
        {"render", "S/city-1.dat S/city-2.dat -o R/", "R/city-2.png"},
        {"render", "S/city-1.dat --format html -o H/", "H/index.html"},
        {"export", "S/city-1.dat --to csv -o T", "T/arcs.csv"},
        {"export", "S --to json -o J", "J/city-2.json"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(
            std::filesystem::path(folder.file(c.planted)).parent_path());
        std::filesystem::create_symlink(folder.file("secret"), folder.file(c.planted));
        for (const char* force : {"", " --force"}) {
            const std::string arguments = c.arguments + std::string(force);
            const Outcome run = runCli(folder, c.subcommand, arguments);
            EXPECT_EQ(run.status, 1) << arguments;
            EXPECT_NE(run.err.find(std::string(c.planted) +
                                   ": is a symbolic link, which is not followed here"),
                      std::string::npos)
                << arguments << ": " << run.err;
            EXPECT_EQ(readAll(folder.file("secret")), "kept") << arguments;
        }
    }
}

// Asked for ten, seven found: the seven are kept with their manifest, but
// the run is no success.
TEST(SetLimits, CountNotReachedIsAFailure) {
    ScratchFolder folder;
    const Outcome run =
        runCli(folder, "generate", "--seeds 1..100 --nodes 100..120 --count 10 -o s");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("wrote 7 instances to s (100 seeds scanned at ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "lrpcity-cli generate: found 7 of the 10 instances asked by --count among "
                       "the 100 seeds scanned; the 7 files found are kept, with the manifest\n");
    EXPECT_TRUE(std::filesystem::exists(folder.file("s/manifest.json")));
    // Exactly the count asked is a success.
    const Outcome exact =
        runCli(folder, "generate", "--seeds 1..100 --nodes 100..120 --count 7 -o t");
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(exact.err, "");
}

// The file's name goes on its "Name" line: a line break there would make a
// file no reader takes back.
TEST(SetLimits, NamesWithALineBreakAreRefused) {
    ScratchFolder folder;
    for (const char* arguments :
         {"--seeds 1..2 --name-pattern 'c\n{seed}.dat' -o set", "--seed 1 -o 'a\nb.dat'"}) {
        const Outcome run = runCli(folder, "generate", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("line break"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\\x0a"), std::string::npos) << run.err;
        EXPECT_EQ(folder.listing(), "") << arguments;
    }
}

} // namespace lrp
