// lrpcity-cli export as a script runs it: what is written,
// exit statuses and messages.
#include "cli/cli_runner.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

namespace {

Outcome runExport(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "export", arguments);
}

const std::string kOtherSliders = "'" LRPCITY_TEST_DATA "/city_123456790_p1dir0.dat'";
const std::string kExportGolden = LRPCITY_TEST_DATA "/export/";

} // namespace

TEST(ExportCommand, WritesEachFormatFromAFileOrASeed) {
    ScratchFolder folder;
    const Outcome json = runExport(folder, test_support::kExampleCity + " --to json -o city.json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "city.json\n");
    EXPECT_EQ(readAll(folder.file("city.json")), readAll(kExportGolden + "city.json"));

    EXPECT_EQ(runExport(folder, "--seed 123456790 --to nearp -o city.nearp").status, 0);
    EXPECT_EQ(readAll(folder.file("city.nearp")), readAll(kExportGolden + "city.nearp"));
    EXPECT_EQ(runExport(folder, test_support::kExampleCity + " --to csv -o city_csv").status, 0);
    EXPECT_EQ(readAll(folder.file("city_csv/arcs.csv")),
              readAll(kExportGolden + "city_csv/arcs.csv"));

    // A file made with other sliders exports with them.
    EXPECT_EQ(runExport(folder, kOtherSliders + " --sliders 10,10,10,10,0,10,10,10 --to nearp "
                                                "--depot 7 --scale 10 -o p1dir0.nearp")
                  .status,
              0);
    EXPECT_NE(readAll(folder.file("p1dir0.nearp")).find("#Arcs:\t\t"), std::string::npos);
    EXPECT_EQ(runExport(folder, test_support::kExampleCity +
                                    " --to geojson --origin 48.85,2.35 --unit-metres 0.5 "
                                    "-o city.geojson")
                  .status,
              0);
    EXPECT_EQ(folder.listing(), "city.geojson;city.json;city.nearp;city_csv;p1dir0.nearp;");
}

TEST(ExportCommand, BadArgumentsExitWithTwoOnOneLine) {
    struct Case {
        std::string arguments;
        std::string named;
    };
    const Case cases[] = {
        {test_support::kExampleCity + " --to xml -o x",
         "--to: expected one of json, nearp, graphml, geojson, csv"},
        {test_support::kExampleCity + " --to nearp --depot 8 -o x",
         "--depot: expected a depot number from 1 to 6"},
        {test_support::kExampleCity + " --to nearp --depot 0 -o x", "--depot"},
        {test_support::kExampleCity + " --to nearp --scale -1 -o x", "--scale"},
        {test_support::kExampleCity + " --to nearp --scale nan -o x", "--scale"},
        // Every cost must stay a 64-bit integer (llround has no answer beyond).
        {test_support::kExampleCity + " --to nearp --scale 1e17 -o x",
         "--scale: at 1e+17 the longest arc, 301.74, would cost more than a 64-bit integer "
         "holds; expected a scale of at most 3.05e+16"},
        {test_support::kExampleCity + " --to geojson --unit-metres inf -o x", "--unit-metres"},
        {test_support::kExampleCity + " --to json -o ''", "--output"},
        {test_support::kExampleCity + " --to json --depot 1 -o x",
         "--depot: applies to --to nearp only"},
        {test_support::kExampleCity + " --to nearp --origin 1,1 -o x",
         "--origin: applies to --to geojson only"},
        {test_support::kExampleCity + " --to geojson --origin 91,0 -o x", "--origin"},
        {test_support::kExampleCity + " --to geojson --origin 89.99,0 --unit-metres 100 -o x",
         "--origin"},
        {test_support::kExampleCity + " --to geojson --unit-metres 0 -o x", "--unit-metres"},
        {test_support::kExampleCity + " --seed 1 --to json -o x", "--seed"},
        {"--seed abc --to json -o x", "--seed"},
        {"--to json -o x", "--seed"},
        {test_support::kExampleCity + " --sliders 1,2 --to json -o x", "--sliders"},
        {test_support::kExampleCity + " -o x", "--to"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        const Outcome run = runExport(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(folder.listing(), "") << c.arguments;
    }
}

TEST(ExportCommand, TheInstanceReadIsNeverTheFileWritten) {
    ScratchFolder folder;
    const std::string city = readAll(test_support::kExampleFolder + "city.dat");
    folder.write("city.dat", city);
    const Outcome run = runExport(folder, "city.dat --to json -o ./city.dat");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "lrpcity-cli export: --output: './city.dat' is the instance file this "
                       "command reads; expected another file\n");
    EXPECT_EQ(readAll(folder.file("city.dat")), city);
}

// The largest scale the message offers is taken.
TEST(ExportCommand, ScaleJustWithinTheIntegersIsWritten) {
    ScratchFolder folder;
    const Outcome run =
        runExport(folder, test_support::kExampleCity + " --to nearp --scale 3.05e16 -o x.nearp");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readAll(folder.file("x.nearp")).find("-9223372036854775808"), std::string::npos);
}

TEST(ExportCommand, FailuresExitWithOneAndWriteNothing) {
    ScratchFolder folder;
    folder.write("file", "x");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"missing.dat --to json -o x.json",
         "lrpcity-cli export: missing.dat: no such file; nothing written\n"},
        {test_support::kExampleCity + " --to json -o nowhere/x.json",
         "lrpcity-cli export: nowhere/x.json: its folder does not exist; nothing written\n"},
        {test_support::kExampleCity + " --to csv -o file",
         "lrpcity-cli export: file: is a file; a csv export goes into a folder; nothing "
         "written\n"},
        {kOtherSliders + " --to graphml -o x.graphml",
         "city_123456790_p1dir0.dat: line 7 differs from the instance its seed rebuilds with "
         "--sliders 10,10,10,10,10,10,10,10\n"},
        {"--seed 123456833 --sliders 20,20,20,20,20,20,20,20 --to json -o x.json",
         "lrpcity-cli export: seed 123456833: needs more than 50 depots to cover its task "
         "quantities (an instance holds at most 50); other sliders may build it; nothing "
         "written\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = runExport(folder, c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(folder.listing(), "file;") << c.arguments;
    }
    EXPECT_EQ(runExport(folder, kOtherSliders + " --no-body-check --to json -o x.json").status, 0);
}

} // namespace lrp
