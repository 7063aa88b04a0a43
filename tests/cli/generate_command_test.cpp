// lrpcity-cli generate as a script runs it: files, exit statuses and
// messages.
#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

Outcome runGenerate(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "generate", arguments);
}

std::string golden(const std::string& name) {
    return readAll(test_support::testData() + "/" + name);
}

} // namespace

// The executable itself, as a script starts it.
TEST(GenerateCommand, WritesTheInstanceFileOfASeed) {
    ScratchFolder folder;
    const Outcome run = test_support::runExecutable(
        folder, "generate",
        "--seed 123456790 --sliders 10,10,10,10,0,10,10,10 -o city_123456790_p1dir0.dat");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "city_123456790_p1dir0.dat\n");
    EXPECT_EQ(readAll(folder.file("city_123456790_p1dir0.dat")),
              golden("city_123456790_p1dir0.dat"));
    EXPECT_EQ(folder.listing(), "city_123456790_p1dir0.dat;");
}

// -o is the file's name exactly: the ".dat" rule of "Save Graph" is the
// window's, and two names that differ after their last dot stay two files.
TEST(GenerateCommand, SeedFormsDefaultSlidersAndNamesAsGiven) {
    ScratchFolder folder;
    EXPECT_EQ(runGenerate(folder, "--seed '$75BCD16' -o city_ow0.25").status, 0);
    EXPECT_EQ(
        runGenerate(folder, "--seed 123456790 --sliders 10,10,10,10,10,10,10,10 -o city_ow0.75")
            .status,
        0);
    EXPECT_EQ(folder.listing(), "city_ow0.25;city_ow0.75;");
    const std::string a = readAll(folder.file("city_ow0.25"));
    const std::string b = readAll(folder.file("city_ow0.75"));
    EXPECT_EQ(a.substr(0, 11), "123456790\r\n");
    EXPECT_NE(a.find("Name         = city_ow0.25\r\n"), std::string::npos);
    EXPECT_EQ(a.substr(a.find("Nodes")), b.substr(b.find("Nodes")));
    EXPECT_NE(a.substr(a.find("Nodes")),
              golden("city_123456790_p1dir0.dat").substr(a.find("Nodes")));

    // An existing file is kept unless --force.
    const Outcome again = runGenerate(folder, "--seed 5 -o city_ow0.25");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err,
              "lrpcity-cli generate: city_ow0.25: exists already; not replaced without --force\n");
    EXPECT_EQ(readAll(folder.file("city_ow0.25")), a);
    EXPECT_EQ(runGenerate(folder, "--seed 5 -o city_ow0.25 --force").status, 0);
    EXPECT_EQ(readAll(folder.file("city_ow0.25")).substr(0, 3), "5\r\n");
}

// The series gives what separate runs give for the same seeds, whatever the
// number of jobs. Its files are named by seed unless a pattern says
// otherwise, so the names no longer change width with the series' length.
TEST(GenerateCommand, SeriesMatchesSingleSeeds) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("single"));
    const Outcome run = runGenerate(folder, "--series 3 -o series --jobs 2");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("wrote 3 instances to series (3 seeds scanned at ", 0), 0u) << run.out;
    const Outcome numbered = runGenerate(
        folder, "--series 2..3 -o numbered --jobs 1 --name-pattern 'city{index:4}.dat'");
    EXPECT_EQ(numbered.status, 0) << numbered.err;
    for (int i = 1; i <= 3; ++i) {
        const std::string seed = std::to_string(123456789 + i);
        const std::string name = "city-" + seed + ".dat";
        EXPECT_EQ(runGenerate(folder, "--seed " + seed + " -o single/" + name).status, 0);
        const std::string text = readAll(folder.file("series/" + name));
        EXPECT_EQ(text.substr(0, 11), seed + "\r\n");
        EXPECT_NE(text.find("Name         = " + name + "\r\n"), std::string::npos);
        EXPECT_EQ(text, readAll(folder.file("single/" + name)));
    }
    EXPECT_EQ(folder.listing(), "numbered;series;single;");
    const std::string third = readAll(folder.file("numbered/city0003.dat"));
    EXPECT_EQ(third.substr(0, 11), "123456792\r\n");
    EXPECT_NE(third.find("Name         = city0003.dat\r\n"), std::string::npos);
}

TEST(GenerateCommand, BadArgumentsExitWithTwo) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    const Case cases[] = {
        {"--seed abc -o x", "--seed"},
        {"--seed 2147483648 -o x", "--seed"},
        {"--seed 1 --series 2 -o x", "--series"},
        {"--series 0 -o x", "--series"},
        {"--series 5..4 -o x", "--series"},
        {"--series 1..2147483647 -o x", "--series"},
        {"--seeds 1..2 --seed-list s.txt -o x", "--seed-list"},
        {"--seeds 1-2 -o x", "--seeds"},
        {"--seeds 1..2 --nodes 10 -o x", "--nodes"},
        {"--seeds 1..2 --tasks 9..3 -o x", "--tasks"},
        {"--seeds 1..2 --count 0 -o x", "--count"},
        {"--seeds 1..2 --jobs 0 -o x", "--jobs"},
        {"--seed 1 --count 3 -o x", "--count"},
        {"--seeds 1..2 --name-pattern city.dat -o x", "--name-pattern"},
        {"--seeds 1..200 --name-pattern 'c{index:2}' -o x", "--name-pattern"},
        {"--seed 1 --sliders 10,10 -o x", "--sliders"},
        {"--seed 1 --sliders 10,10,10,10,21,10,10,10 -o x", "--sliders"},
        {"--seed 1 --sliders 10,10,10,10,a,10,10,10 -o x", "--sliders"},
        {"--seed 1 --sliders 10,10,10,10,10,10,10,10, -o x", "--sliders"},
        {"--seed 1", "--output"},
        {"-o x", "--seed, --seeds, --seed-list or --series"},
        {"--seed 1 -o x --bogus", "--bogus"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const Outcome run = runGenerate(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(folder.listing(), "") << c.arguments;
    }
}

// The executable's own exit status for a bad argument.
TEST(GenerateCommand, TheExecutableExitsWithTwoOnABadArgument) {
    ScratchFolder folder;
    const Outcome run = test_support::runExecutable(folder, "generate", "--seed abc -o x");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "lrpcity-cli generate: --seed: not a signed 32-bit integer: \"abc\"\n");
    EXPECT_EQ(folder.listing(), "");
}

TEST(GenerateCommand, FailuresExitWithOneAndWriteNothing) {
    ScratchFolder folder;
    const Outcome missing = runGenerate(folder, "--seed 1 -o nowhere/city.dat");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(
        missing.err,
        "lrpcity-cli generate: nowhere/city.dat: its folder does not exist; nothing written\n");

    // The largest city with every probability at 1 needs more than 50 depots.
    const Outcome depots =
        runGenerate(folder, "--seed 123456833 --sliders 20,20,20,20,20,20,20,20 -o big.dat");
    EXPECT_EQ(depots.status, 1);
    // The window's "grosse connerie sur le hubs" and range error, said in English.
    EXPECT_EQ(depots.err,
              "lrpcity-cli generate: seed 123456833: needs more than 50 depots to cover "
              "its task quantities (an instance holds at most 50); other sliders may "
              "build it; big.dat not written\n");
    EXPECT_EQ(folder.listing(), "");
}

} // namespace lrp
