// Every command that replaces files does so only with --force: without it
// the file stays byte for byte and the command says so; with it the file
// is replaced. And what a set may not become: a set short of --count passes
// for complete, a name the Name line cannot hold.
#include "cli/cli_runner.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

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
        {"a merged manifest", oneSet, "manifest", "merge set -o set", "set/manifest.json",
         "lrpcity-cli manifest merge: set/manifest.json: exists already; not replaced without "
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
