// lrpcity-cli evaluate as a script runs it: exit statuses, the
// report and the messages.
#include "cli/cli_runner.hpp"
#include "test_paths.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace lrp {

using test_support::Outcome;
using test_support::ScratchFolder;

namespace {

// Sliders with no side and no node to serve (positions 6 and 7 at 0): a route
// that stays on a depot is then a feasible solution.
const std::string kNoTasks = " --sliders 10,10,10,10,10,0,0,10";

// Each test gets a fresh fixture, so it starts with its own folder holding two cities of the same
// seed: city.dat with the default sliders and empty.dat with kNoTasks. Tests write solution files
// beside them and name all of these by relative path.
class EvaluateCommand : public ::testing::Test {
protected:
    // The assertions are fatal: if either city cannot be generated, GoogleTest skips the test
    // body, so no test reports failures caused by a missing instance.
    void SetUp() override {
        ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456790 -o city.dat").status,
                  0);
        // Whoever reads empty.dat must pass kNoTasks again. Without it the command exits 1, as the
        // end of UnreadableFilesExitOneNamingTheFile checks.
        ASSERT_EQ(
            test_support::runCli(folder, "generate", "--seed 123456790 -o empty.dat" + kNoTasks)
                .status,
            0);
    }
    Outcome evaluate(const std::string& arguments) {
        return test_support::runCli(folder, "evaluate", arguments);
    }
    // The node of depot 1, from the instance file.
    std::string firstDepotNode(const std::string& name) {
        // The match keeps iterators into this string, so it must stay a named variable until the
        // result has been copied out.
        const std::string text = test_support::readAll(folder.file(name));
        std::smatch match;
        // A dot does not match a line break, so the rank comes from the same line as hub 1.
        // ASSERT_TRUE cannot be used in a function that returns a value; after a failed search the
        // result is an empty string.
        EXPECT_TRUE(std::regex_search(text, match, std::regex("Hubs =   1 .* Rank = (\\d+)")));
        return match[1];
    }
    ScratchFolder folder;
};

TEST_F(EvaluateCommand, FeasibleSolutionExitsZero) {
    const std::string depot = firstDepotNode("empty.dat");
    // One route with a count of one: the depot's node alone, so the vehicle never leaves. The CRLF
    // line ends check that files with them are accepted.
    folder.write("stay.txt", "1\r\nroute 1\r\n1\r\n" + depot + "\r\n");
    const Outcome text = evaluate("empty.dat stay.txt" + kNoTasks);
    EXPECT_EQ(text.status, 0) << text.out << text.err;
    EXPECT_NE(text.out.find("feasible"), std::string::npos);
    // "infeasible" contains "feasible", so the search above would also succeed on a rejected
    // solution; this one rules that out.
    EXPECT_EQ(text.out.find("infeasible"), std::string::npos);

    folder.write("stay.json", "{\"routes\": [{\"depot\": 1, \"nodes\": [" + depot + "]}]}");
    const Outcome json = evaluate("empty.dat stay.json --json" + kNoTasks);
    EXPECT_EQ(json.status, 0) << json.out << json.err;
    EXPECT_NE(json.out.find("\"feasible\": true"), std::string::npos) << json.out;
}

// The example of docs/command-line.md: a solver's solution of the first instance of the
// series, as route text and as JSON, is feasible with the same figures.
TEST_F(EvaluateCommand, TextAndJsonOfTheExampleAgree) {
    const std::string docs = test_support::testData() + "/../../docs/";
    const std::string city = "'" + docs + "render/city.dat' ";
    const Outcome text = evaluate(city + "'" + docs + "evaluate/city_solution.txt'");
    const Outcome json = evaluate(city + "'" + docs + "evaluate/city_solution.json'");
    EXPECT_EQ(text.status, 0) << text.out << text.err;
    EXPECT_EQ(json.status, 0) << json.out << json.err;
    EXPECT_EQ(text.out, json.out);
    // The printed parts must add up: 9945.00 + 96.00 + 25707.89 = 35748.89.
    EXPECT_NE(text.out.find("cost 35748.89 = depots 9945.00 + routes 96.00 + length 25707.89"),
              std::string::npos)
        << text.out;
}

TEST_F(EvaluateCommand, InfeasibleSolutionExitsThreeWithItsFindings) {
    // Route 1 is complete but starts at a node without a depot. Route 2 announces 9 nodes and
    // gives 5, so position 6 is the first missing one and is reported as node 0.
    folder.write("bad.txt", "2\nroute 1\n3\n1 2 1\nroute 2\n9\n1 5 9 1 4\n");
    const Outcome text = evaluate("city.dat bad.txt");
    EXPECT_EQ(text.status, 3) << text.err;
    // Each finding is looked for anywhere in the output, so their order is not fixed by this test.
    for (const char* line :
         {"route 2: the count line says 9 but the file ends after 5 numbers",
          "route 2, position 6: node 0 is outside the instance (1..76)",
          "route 1, position 1: starts at node 1, which is no depot's node", "infeasible"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;

    const Outcome json = evaluate("city.dat bad.txt --json");
    EXPECT_EQ(json.status, 3);
    EXPECT_NE(json.out.find("\"kind\": \"CountMismatch\""), std::string::npos) << json.out;
}

// Every key in snake_case, as in every JSON file the tools write.
void expectSnakeCaseKeys(const nlohmann::json& value, const std::string& where) {
    if (value.is_array())
        for (const auto& item : value)
            expectSnakeCaseKeys(item, where + "[]");
    // Arrays also end here, after their items were visited, as do plain values; only objects have
    // keys to check.
    if (!value.is_object()) return;
    for (const auto& [key, item] : value.items()) {
        // The whole key must match: "open_depots" passes, "openDepots" or "_depots" would fail.
        // The path in the message reads like report.routes[].key.
        EXPECT_TRUE(std::regex_match(key, std::regex("[a-z][a-z0-9_]*"))) << where << "." << key;
        expectSnakeCaseKeys(item, where + "." + key);
    }
}

TEST_F(EvaluateCommand, JsonReportKeysAreSnakeCase) {
    // Two routes visit task node 2 of a depot's city: a shared task node and a finding.
    folder.write("two.txt", "2\nroute 1\n3\n1 2 1\nroute 2\n3\n1 2 1\n");
    const Outcome run = evaluate("city.dat two.txt --json");
    const nlohmann::json report = nlohmann::json::parse(run.out);
    expectSnakeCaseKeys(report, "report");
    // The recursive check looks only at keys that are present and would pass on an empty report,
    // so the expected ones are asked for by name.
    for (const char* key : {"open_depots", "shared_task_nodes", "header_hints_set_aside",
                            "vehicle_capacity", "findings", "totals"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_TRUE(report["routes"][0].contains("legs_completed"));
    EXPECT_TRUE(report["totals"].contains("travel_time"));
}

TEST_F(EvaluateCommand, UnreadableFilesExitOneNamingTheFile) {
    folder.write("words.txt", "two routes\n");
    folder.write("broken.json", "{\"routes\": [");
    // The last case has two faults, an absent instance and an unreadable solution; the message
    // must be the instance's.
    const std::pair<std::string, std::string> cases[] = {
        {"city.dat absent.txt", "absent.txt: no such file; nothing evaluated\n"},
        {"city.dat words.txt",
         "words.txt:1: expected a whole number (a signed 32-bit integer), found \"two\"; nothing "
         "evaluated\n"},
        {"city.dat broken.json",
         "broken.json:1: not a JSON solution: the text ends before its JSON does; nothing "
         "evaluated\n"},
        {"absent.dat words.txt", "absent.dat: no such file; nothing evaluated\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = evaluate(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        // Equality over all of stderr means nothing else may be printed, not even a second line.
        EXPECT_EQ(outcome.err, "lrpcity-cli evaluate: " + message) << arguments;
    }
    const Outcome otherSliders = evaluate("empty.dat words.txt");
    EXPECT_EQ(otherSliders.status, 1);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // message is left open.
    EXPECT_EQ(otherSliders.err.rfind("lrpcity-cli evaluate: empty.dat: line 8 differs", 0), 0u)
        << otherSliders.err;
}

TEST_F(EvaluateCommand, BadArgumentsExitTwo) {
    folder.write("s.txt", "0\n");
    for (const std::string arguments :
         {"city.dat", "city.dat s.txt --sliders 1,2,3", "city.dat s.txt --unknown"}) {
        const Outcome outcome = evaluate(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        // Exactly one line break: a bad argument gets a single line, not a page of usage text.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

// The picture is drawn as before, but what it cannot show truthfully is said.
TEST_F(EvaluateCommand, RenderWarnsAboutRoutesItDrawsAnyway) {
    // Node 5 is inside the instance but has no arc from node 1; node 100 lies beyond the last
    // node, 76.
    folder.write("odd.txt", "1\nroute 1\n4\n1 5 100 1\n");
    const Outcome outcome = test_support::runCli(folder, "render",
                                                 "city.dat --solution odd.txt "
                                                 "-o odd.png");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("odd.png")));
    // Each warning names the file, as a compiler's do.
    EXPECT_EQ(outcome.err, "lrpcity-cli render: warning: odd.txt: route 1, position 1: leg 1 -> 5 "
                           "is no arc (drawn straight)\n"
                           "lrpcity-cli render: warning: odd.txt: route 1, position 3: node 100 "
                           "is outside the instance (1..76)\n");
}

} // namespace
} // namespace lrp
