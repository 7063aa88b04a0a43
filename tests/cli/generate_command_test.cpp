// Runs the built lrpcity-cli as a script would and checks files, exit
// statuses and messages.
#include "cli/cli_runner.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

Outcome runGenerate(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "generate", arguments);
}

std::string golden(const std::string& name) {
    return readAll(std::string(LRPCITY_TEST_DATA) + "/" + name);
}

} // namespace

TEST(GenerateCommand, WritesTheInstanceFileOfASeed) {
    ScratchFolder folder;
    const Outcome run = runGenerate(
        folder, "--seed 123456790 --sliders 10,10,10,10,0,10,10,10 -o city_123456790_p1dir0");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "city_123456790_p1dir0.dat\n");
    EXPECT_EQ(readAll(folder.file("city_123456790_p1dir0.dat")),
              golden("city_123456790_p1dir0.dat"));
    EXPECT_EQ(folder.listing(), "city_123456790_p1dir0.dat;");
}

TEST(GenerateCommand, SeedFormsAndDefaultSliders) {
    ScratchFolder folder;
    EXPECT_EQ(runGenerate(folder, "--seed '$75BCD16' -o a.txt").status, 0);
    EXPECT_EQ(runGenerate(folder, "--seed 123456790 --sliders 10,10,10,10,10,10,10,10 -o b").status,
              0);
    const std::string a = readAll(folder.file("a.dat"));
    const std::string b = readAll(folder.file("b.dat"));
    EXPECT_EQ(a.substr(0, 11), "123456790\r\n");
    EXPECT_EQ(a.substr(a.find("Nodes")), b.substr(b.find("Nodes")));
    EXPECT_NE(a.substr(a.find("Nodes")),
              golden("city_123456790_p1dir0.dat").substr(a.find("Nodes")));
}

// The series gives what separate runs give for the same seeds: one store
// reused from instance to instance changes nothing in the files.
TEST(GenerateCommand, SeriesMatchesSingleSeeds) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("series"));
    std::filesystem::create_directory(folder.file("single"));
    const Outcome run = runGenerate(folder, "--series 3 -o series");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "series/city001.dat\nseries/city002.dat\nseries/city003.dat\n");
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "city00" + std::to_string(i) + ".dat";
        const std::string seed = std::to_string(123456789 + i);
        EXPECT_EQ(runGenerate(folder, "--seed " + seed + " -o single/" + name).status, 0);
        const std::string text = readAll(folder.file("series/" + name));
        EXPECT_EQ(text.substr(0, 11), seed + "\r\n");
        EXPECT_NE(text.find("Name         = " + name + "\r\n"), std::string::npos);
        EXPECT_EQ(text, readAll(folder.file("single/" + name)));
    }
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
        {"--seed 1 --sliders 10,10 -o x", "--sliders"},
        {"--seed 1 --sliders 10,10,10,10,21,10,10,10 -o x", "--sliders"},
        {"--seed 1 --sliders 10,10,10,10,a,10,10,10 -o x", "--sliders"},
        {"--seed 1 --sliders 10,10,10,10,10,10,10,10, -o x", "--sliders"},
        {"--seed 1", "--output"},
        {"-o x", "--seed or --series"},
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

TEST(GenerateCommand, FailuresExitWithOneAndWriteNothing) {
    ScratchFolder folder;
    const Outcome missing = runGenerate(folder, "--seed 1 -o nowhere/city.dat");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Chemin d'accès introuvable : nowhere/city.dat"), std::string::npos)
        << missing.err;

    // The largest city with every probability at 1 needs more than 50 depots.
    const Outcome depots =
        runGenerate(folder, "--seed 123456833 --sliders 20,20,20,20,20,20,20,20 -o big.dat");
    EXPECT_EQ(depots.status, 1);
    EXPECT_NE(depots.err.find("grosse connerie sur le hubs\nErreur de vérification d'étendue\n"),
              std::string::npos)
        << depots.err;
    EXPECT_EQ(folder.listing(), "");
}

} // namespace lrp
