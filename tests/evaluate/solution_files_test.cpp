// Reading solutions: the count lines of the route text, the JSON form, and
// the two forms of one solution giving the same figures.
#include "evaluate/evaluation.hpp"
#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/tiny_city.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lrp::evaluate {
namespace {

struct CountCase {
    const char* name;
    // The text already split, without line ends: the number of routes, then for each route a
    // header line, a count line and that many node numbers, which may run over several lines.
    std::vector<std::string> lines;
    // The findings expected, in order; empty when the counts agree, and `route` is then not looked
    // at.
    std::vector<FindingKind> kinds;
    int route; // of the last finding
};

const CountCase kCountCases[] = {
    {"counts match", {"2", "r1", "3", "1 2 1", "r2", "7", "1 2 3 5 3 4 1"}, {}, 0},
    {"numbers over several lines", {"1", "h", "4", "1 2", "", "3 1"}, {}, 0},
    {"count zero skips a line", {"2", "h", "0", "anything", "h", "1", "1"}, {}, 0},
    {"blank lines before numbers", {"", " 1", "h", "", "2", "1 1"}, {}, 0},
    {"more numbers than the count",
     {"2", "r1", "2", "1 2 1", "r2", "1", "1"},
     {FindingKind::CountMismatch},
     1},
    {"fewer numbers, then a header",
     {"2", "r1", "9", "1 2 3 2 1", "route 2", "1", "1"},
     {FindingKind::CountMismatch},
     1},
    {"fewer numbers, then the end", {"1", "r1", "5", "1 2 1"}, {FindingKind::CountMismatch}, 1},
    {"negative count", {"1", "r1", "-2", ""}, {FindingKind::CountMismatch}, 1},
    {"a route missing",
     {"3", "r1", "3", "1 2 1", "r2", "3", "1 2 1"},
     {FindingKind::MissingRoute},
     3},
};

TEST(RouteCounts, DisagreementsAreNamedByRoute) {
    for (const CountCase& c : kCountCases) {
        // One wrong count must not spoil the routes after it. With count 2 and the line "1 2 1",
        // route 1 has a number too many, yet route 2 is still found at its own header and adds no
        // finding.
        const std::vector<Finding> findings = checkRouteCounts(c.lines);
        std::vector<FindingKind> kinds;
        for (const Finding& f : findings)
            kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name << ": " << (findings.empty() ? "" : findings[0].text);
        if (!findings.empty()) {
            EXPECT_EQ(findings.back().route, c.route) << c.name;
        }
    }
}

TEST(ReadSolution, TextFileKeepsTheRouteReadersFailuresAndExplainsThem) {
    const test_support::ScratchFolder folder;
    // CR LF line ends are accepted, and a count of 0 may end the text with no number line after
    // it: route 2 is then present with no nodes, not missing.
    const ReadSolution read =
        readSolution(folder.write("ok.txt", "2\r\nr1\r\n1\r\n1\r\nr2\r\n0\r\n"));
    EXPECT_FALSE(read.json);
    ASSERT_EQ(read.solution.routes.size(), 2u);
    EXPECT_EQ(read.solution.routes[0].nodes, std::vector<int>{1});
    EXPECT_TRUE(read.solution.routes[1].nodes.empty());

    // The count line is to blame only when a word stands where its numbers
    // were due; a number out of range (or no integer) is the number's fault.
    struct Failing {
        const char* text;
        const char* failure; // after the file's path
    };
    const Failing failing[] = {
        {"2\nr1\n9\n1 2 1\nroute 2\n1\n1\n",
         ":5: expected a whole number (a signed 32-bit integer), found \"route\" (route 1: the "
         "count line says 9 but 3 numbers are listed before \"route\")"},
        {"1\nr1\n3\n1 2 abc\n",
         ":4: expected a whole number (a signed 32-bit integer), found \"abc\" (route 1: item 3 of "
         "the 3 the count line announces is \"abc\", not a number)"},
        {"1\nr1\n3\n1 2147483648 1\n",
         ":4: expected a whole number (a signed 32-bit integer), found \"2147483648\""},
        {"1\nr1\n3\n1 1e309 1\n",
         ":4: expected a whole number (a signed 32-bit integer), found \"1e309\""},
        {"1\nr1\n3\n1 NaN 1\n",
         ":4: expected a whole number (a signed 32-bit integer), found \"NaN\""},
    };
    for (const Failing& f : failing) {
        const std::string path = folder.write("s.txt", f.text);
        // Written out instead of EXPECT_THROW because the message matters as well as the type.
        // ADD_FAILURE records the failure without throwing, so the remaining texts are still
        // tried.
        try {
            readSolution(path);
            ADD_FAILURE() << f.text;
        } catch (const NumberFormatError& error) {
            // The whole message is compared, path and line included, so any change of its wording
            // has to be made here too.
            EXPECT_EQ(placedEnglishText(error), path + f.failure);
        }
    }
    EXPECT_THROW(readSolution(folder.file("absent.txt")), InputOutputError);
    // The route reader would take these for a plan of no routes (CR-only
    // line ends: for 1 route without nodes), and JSON keeps the last of two
    // "routes".
    const std::string lone = ":1: a line ends with a CR alone; the route text's lines end with LF "
                             "or CR LF (save the file with those line ends)";
    // The failures are spelled as std::string because all tuples in the braced list must have one
    // type: `lone` is a std::string, and a bare literal would make its tuple a different type. The
    // name varies with the form, .txt for route text and .json for JSON. In the fourth text a
    // single CR among CR LF ends is enough for refusal.
    for (const auto& [name, text, failure] : {
             std::tuple{"s.txt", "", std::string(": empty file: no route count")},
             std::tuple{"s.txt", " \n\n\t\n", std::string(": blank file: no route count")},
             std::tuple{"s.txt", "1\rr1\r3\r1 2 1\r", lone},
             std::tuple{"s.txt", "1\rr1\r\n3\r\n1 2 1\r\n", lone},
             std::tuple{"s.json", "{\"routes\": [], \"routes\": [{\"nodes\": [1, 2, 1]}]}",
                        std::string(": not a JSON solution: the key \"routes\" is given twice "
                                    "in one object")},
         }) {
        const std::string path = folder.write(name, text);
        try {
            readSolution(path);
            ADD_FAILURE() << failure;
        } catch (const InputOutputError& error) {
            EXPECT_EQ(placedEnglishText(error), path + failure);
        }
    }
    // The extension is in capitals here, and "routes" holds a number where an array is needed.
    EXPECT_THROW(readSolution(folder.write("bad.JSON", "{\"routes\": 3}")), InputOutputError);
}

// An error message quotes at most a short excerpt of what it was given.
TEST(SolutionJson, MessagesQuoteAShortExcerptAtTheLine) {
    const test_support::ScratchFolder folder;
    // A million digits: as a number far beyond the largest double, about 1.8e308, and as text far
    // too long to be repeated in a message.
    const std::string digits(1000000, '7');
    const std::pair<std::string, const char*> cases[] = {
        {"{\"routes\": [{\"nodes\": [1, " + digits + "]}]}",
         ": not a JSON solution: a number is beyond the range of a double"},
        {"{\"routes\":\n [{\"nodes\": [1, 2x" + digits + "]}]}",
         ":2: not a JSON solution: the text is not valid JSON near \" [{\\\"nodes\\\": [1, 2x\""},
    };
    for (const auto& [text, failure] : cases) {
        const std::string path = folder.write("s.json", text);
        try {
            readSolution(path);
            ADD_FAILURE() << failure;
        } catch (const InputOutputError& error) {
            // Equality, not a search for a part: it also proves that none of the digits follow the
            // excerpt.
            EXPECT_EQ(placedEnglishText(error), path + failure);
        }
    }
}

// "depot": 0 names no depot of the instance; it is not "no depot given".
TEST(SolutionJson, DepotZeroIsNoSuchDepot) {
    std::vector<Finding> findings;
    // With a list to fill, the depot fault becomes a finding and both routes are still returned,
    // instead of the reading ending in an exception. Route 1 has no "depot" key and causes no
    // finding.
    const problem::Solution read = parseSolutionJson(
        "{\"routes\": [{\"nodes\": [1]}, {\"depot\": 0, \"nodes\": [1]}]}", &findings);
    ASSERT_EQ(read.routes.size(), 2u);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::NoSuchDepot);
    EXPECT_EQ(findings[0].route, 2);
    EXPECT_EQ(findings[0].text,
              "route 2: depot 0 is not a depot of the instance (depots are numbered from 1)");
}

TEST(SolutionJson, MalformedShapesAreRefusedWithTheirPlace) {
    // Each message needs to contain only the given part. The places in it count from 0 like JSON
    // arrays, so routes[0] is what a finding calls route 1. 4294967297 is 2^32 + 1: cut down to 32
    // bits it would turn into node 1, a real node, so the range has to be checked before the value
    // is narrowed.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "\"routes\" array"},
        {"{\"routes\": [{\"depot\": 1}]}", "routes[0] has no \"nodes\""},
        {"{\"routes\": [{\"nodes\": [1, \"2\"]}]}", "routes[0].nodes[1] must be an integer"},
        {"{\"routes\": [{\"nodes\": [1, 4294967297]}]}", "routes[0].nodes[1] is out of range"},
        {"{\"routes\": [{\"nodes\": [1], \"serves\": {\"sides\": [[1]]}}]}",
         "routes[0].serves.sides[0] must be [from, to]"},
        {"{\"routes\": [", "not a JSON solution"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            parseSolutionJson(text);
            ADD_FAILURE() << text;
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos)
                << text << " -> " << error.what();
        }
    }
}

TEST(SolutionJson, WritesWhatItReads) {
    problem::Solution solution;
    // One route with every field set and one with neither depot nor serving, so that both what is
    // given and what is left open must survive the round trip.
    solution.routes = {{3, {1, 2, 1}, problem::ServedTasks{{2}, {{3, 4}}}}, {0, {4}, std::nullopt}};
    const problem::Solution back = parseSolutionJson(formatSolutionJson(solution));
    ASSERT_EQ(back.routes.size(), 2u);
    EXPECT_EQ(back.routes[0].depot, 3);
    EXPECT_EQ(back.routes[0].nodes, (std::vector<int>{1, 2, 1}));
    ASSERT_TRUE(back.routes[0].served.has_value());
    EXPECT_EQ(back.routes[0].served->nodes, std::vector<int>{2});
    EXPECT_EQ(back.routes[0].served->sides, (std::vector<problem::Side>{{3, 4}}));
    EXPECT_EQ(back.routes[1].depot, 0);
    // Unset, not empty: otherwise a route that left its serving to the checker would come back
    // claiming to serve nothing.
    EXPECT_FALSE(back.routes[1].served.has_value());
}

// What the writer produces is what the published schema describes.
TEST(SolutionJson, WrittenSolutionsFollowTheSchema) {
    problem::Solution solution;
    // The second route is the smallest the writer can be given: no depot, no nodes, nothing
    // served. The schema has to accept that as well.
    solution.routes = {{3, {1, 2, 1}, problem::ServedTasks{{2}, {{3, 4}}}}, {0, {}, std::nullopt}};
    const test_support::ScratchFolder folder;
    const std::string path = folder.write("s.json", formatSolutionJson(solution));
    const std::string schema = test_support::testData() + "/../../docs/solution.schema.json";
    // The solution is argv[1] and the schema argv[2]; the single quotes keep paths with spaces in
    // one piece for the shell.
    const std::string command =
        "/usr/bin/python3 -c 'import json, sys, jsonschema; "
        "jsonschema.validate(json.load(open(sys.argv[1])), json.load(open(sys.argv[2])))' '" +
        path + "' '" + schema + "'";
    // jsonschema.validate raises an exception on a mismatch, and Python then exits with a status
    // other than 0. A missing interpreter or jsonschema module fails the test in the same way.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The same routes as text, as JSON leaving the serving to the checker, and as
// JSON saying what the checker chose: the same figures.
TEST(SolutionForms, TextAndJsonGiveTheSameFigures) {
    const auto store = testing::tinyCity();
    const problem::Problem problem = problem::buildProblem(*store);
    problem::Solution solution;
    // Route 2 skips node 2 between 1 and 3, so each form also has to lead to the same completed
    // leg.
    solution.routes = {{0, {1, 2, 1}, std::nullopt}, {0, {1, 3, 5, 3, 4, 1}, std::nullopt}};
    const test_support::ScratchFolder folder;
    const ReadSolution text = readSolution(folder.write("s.txt", formatSolutionText(solution)));
    // Both routes have depot 0, and a "depot": 0 in JSON is read as a fault. This form can
    // therefore be feasible below only if the writer leaves the key out for 0.
    const ReadSolution json = readSolution(folder.write("s.json", formatSolutionJson(solution)));
    problem::Solution declared = solution;
    // Names what the checker picks by itself: the lower-numbered depot of node 1, node 2 for route
    // 1 with its 300, nodes 3 and 5 with the side 3 -> 4 for route 2.
    declared.routes[0] = {1, {1, 2, 1}, problem::ServedTasks{{2}, {}}};
    declared.routes[1] = {1, {1, 3, 5, 3, 4, 1}, problem::ServedTasks{{3, 5}, {{3, 4}}}};
    const ReadSolution written = readSolution(folder.write("d.json", formatSolutionJson(declared)));
    EXPECT_TRUE(json.json);

    std::vector<Evaluation> evaluations;
    for (const ReadSolution* read : {&text, &json, &written}) {
        // New for each form, so no path worked out for one of them can help or hide a difference
        // in the next.
        problem::ShortestPaths paths(problem);
        evaluations.push_back(evaluateSolution(problem, paths, read->solution, read->findings));
    }
    for (const Evaluation& e : evaluations) {
        EXPECT_TRUE(e.feasible());
        // Opening depot 1 (500), two routes (2 x 1000) and 600 driven.
        EXPECT_EQ(e.cost.total(), problem::wholeCents(3100));
        EXPECT_EQ(e.length, problem::wholeCents(600));
        EXPECT_EQ(e.serviceTime, 650); // 6.50
        EXPECT_EQ(e.routes[0].load, 300);
        EXPECT_EQ(e.routes[1].load, 350);
        EXPECT_EQ(e.routes[1].legsCompleted, 1);
    }
}

} // namespace
} // namespace lrp::evaluate
