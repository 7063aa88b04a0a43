// lrpcity-cli export as a script runs it: what is written,
// exit statuses and messages.
#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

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

const std::string kOtherSliders = "'" + test_support::testData() + "/city_123456790_p1dir0.dat'";
const std::string kExportGolden = test_support::testData() + "/export/";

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
         "--origin: applies to --to geojson or graphml only"},
        {test_support::kExampleCity + " --to csv --split -o x",
         "--split: applies to --to geojson only"},
        {test_support::kExampleCity + " " + test_support::kExampleCity + " --to json -o x",
         "instance: two instances would both be exported as 'x/city.json'"},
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

// Several instances: one export each in the folder, named after the
// instance, the same bytes as one at a time; a failed one leaves the others.
TEST(ExportCommand, SeveralInstancesGoIntoAFolder) {
    ScratchFolder folder;
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 5 -o a.dat").status, 0);
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 6 -o b.dat").status, 0);
    struct Case {
        std::string options, out;
        std::vector<std::string> files; // in the folder, for b.dat
        std::string alone;              // b.dat's export on its own, to compare
    };
    const Case cases[] = {
        {"--to json", "json", {"b.json"}, "b.json"},
        {"--to graphml --origin 10,20", "graphml", {"b.graphml"}, "b.graphml"},
        {"--to csv", "csv", {"b/nodes.csv", "b/arcs.csv", "b/depots.csv", "b/vehicle.csv"}, ""},
        {"--to geojson --split",
         "split",
         {"b/nodes.geojson", "b/arcs.geojson", "b/depots.geojson"},
         ""},
    };
    for (const Case& c : cases) {
        const Outcome run = runExport(folder, "a.dat b.dat " + c.options + " -o " + c.out);
        ASSERT_EQ(run.status, 0) << c.options << ": " << run.err;
        for (const std::string& file : c.files) {
            std::string a = file;
            a[0] = 'a';
            EXPECT_FALSE(readAll(folder.file(c.out + "/" + a)).empty()) << c.out << "/" << a;
            EXPECT_FALSE(readAll(folder.file(c.out + "/" + file)).empty()) << c.out << "/" << file;
        }
        if (c.alone.empty()) continue;
        ASSERT_EQ(runExport(folder, "b.dat " + c.options + " -o " + c.alone).status, 0);
        EXPECT_EQ(readAll(folder.file(c.out + "/" + c.files[0])), readAll(folder.file(c.alone)));
    }
    folder.write("broken.dat", "not a seed\n");
    const Outcome partly = runExport(folder, "a.dat broken.dat b.dat --to json -o partly");
    EXPECT_EQ(partly.status, 1);
    EXPECT_EQ(partly.out, "partly/a.json\npartly/b.json\n");
    EXPECT_EQ(partly.err, "lrpcity-cli export: broken.dat:1: expected a whole number (a signed "
                          "32-bit integer), found \"not\"; nothing written\n");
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
