// The JSON solution with its run record: the checker reads its routes as
// before, the record reads back whole, and a damaged record is refused with
// the member named.
#include "evaluate/solution_json.hpp"
#include "experiment/recorded_solution.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "test_paths.hpp"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace lrp::experiment {

namespace {

// Every member gets a value, so one lost in writing or reading shows up in the comparison. The
// record must also pass the writer's validation, and the damaged-heading test searches the written
// text for several of these literals, such as the cost 100.25 and the 200 rounds; change them in
// both places.
RunRecord fullRecord() {
    RunRecord record;
    record.programVersion = "lrpcity-cli 0.1 (git abc)";
    record.settings = {1.5, std::nullopt, 200, 7, {2, 4}, {}};
    // The figures agree with each other: 50 + 20 + 30.25 is 100.25, and (100.25 - 90) / 90 gives
    // the 11.39 percent at the end.
    record.result = {true,
                     100.25,
                     50,
                     20,
                     30.25,
                     40.5,
                     2.5,
                     2,
                     {{2, 700, 800, 1}, {4, 10, 90, 1}},
                     {90, 45, 20, 2, 25},
                     11.39};
    // The best round, 150, has to stay within the 200 rounds of the run, or the record is refused.
    record.effort = {200, "cpu_time", 1.5, 1.25, 0.001, 0, 1.125, 150};
    // The last point repeats the best seconds and best round of the effort, and the cost of the
    // result.
    record.trace = {{0.001, 0, 120}, {1.125, 150, 100.25}};
    record.operators = {{"relocate", 900, 30, 25, 0.125}, {"swap", 10, 0, 0, 0}};
    record.settings.parameters.acceptance = 0.01;
    record.settings.parameters.neighbours = 25;
    return record;
}

// One route serves tasks and the other none, so empty task lists are written and read as well.
problem::Solution twoRoutes() {
    problem::Solution solution;
    solution.routes.push_back({2, {5, 6, 5}, problem::ServedTasks{{6}, {{5, 6}}}, false});
    solution.routes.push_back({4, {9, 9}, problem::ServedTasks{}, false});
    return solution;
}

} // namespace

TEST(RunRecord, ReadsBackWholeBesideRoutesTheCheckerReads) {
    // Sliders assumed for a lone file: said, and read back.
    const InstanceIdentity instance{
        "city.dat", -5, {0, 1, 2, 3, 4, 5, 6, 20}, std::string(64, 'a'), true};
    const std::string text = formatRecordedSolution(instance, twoRoutes(), fullRecord());
    const SolutionHeading heading = readSolutionHeading(text, "plan.json");
    EXPECT_EQ(heading.instance, instance);
    EXPECT_EQ(heading.run, fullRecord());
    // The checker's own parser reads the same text, so the added heading must not disturb it. Both
    // sides are compared in their formatted form.
    const problem::Solution routes = evaluate::parseSolutionJson(text);
    EXPECT_EQ(evaluate::formatSolutionJson(routes), evaluate::formatSolutionJson(twoRoutes()));
    // Absent figures are written as null, so a reader sees every member.
    RunRecord sparse = fullRecord();
    // Drops the limits, the depots and the two parameters set in fullRecord together.
    sparse.settings = {};
    sparse.operators.clear();
    sparse.effort.bestRound.reset();
    sparse.effort.bestSeconds.reset();
    const std::string sparseText = formatRecordedSolution(instance, twoRoutes(), sparse);
    EXPECT_NE(sparseText.find("\"best_round\": null"), std::string::npos);
    EXPECT_NE(sparseText.find("\"depots\": null"), std::string::npos);
    EXPECT_EQ(readSolutionHeading(sparseText, "plan.json").run, sparse);
}

// What solve writes is what the published schema describes, absent figures
// (null) included.
TEST(RunRecord, RecordedSolutionsFollowTheSchema) {
    const InstanceIdentity instance{
        "city.dat", -5, {0, 1, 2, 3, 4, 5, 6, 20}, std::string(64, 'a'), true};
    RunRecord sparse = fullRecord();
    sparse.settings = {};
    sparse.effort.bestRound.reset();
    sparse.effort.bestSeconds.reset();
    const test_support::ScratchFolder folder;
    for (const RunRecord& record : {fullRecord(), sparse}) {
        // Both passes write to the same name, which is fine because each file is checked before
        // the next one replaces it.
        const std::string path =
            folder.write("s.json", formatRecordedSolution(instance, twoRoutes(), record));
        const std::string schema = test_support::testData() + "/../../docs/solution.schema.json";
        // Needs python3 at this path with the jsonschema module; without either the command fails
        // and so does the test. The document is the first argument and the schema the second. The
        // single quotes keep paths with spaces whole, but a path that itself holds a single quote
        // would end them early.
        const std::string command =
            "/usr/bin/python3 -c 'import json, sys, jsonschema; "
            "jsonschema.validate(json.load(open(sys.argv[1])), json.load(open(sys.argv[2])))' '" +
            path + "' '" + schema + "'";
        // A document that breaks the schema raises an exception in Python, which then exits with a
        // status other than 0.
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

TEST(RunRecord, ASolutionWithoutHeadingHasNone) {
    // A solution without the extra members is valid input: both parts come back empty and nothing
    // is thrown.
    const SolutionHeading heading =
        readSolutionHeading(evaluate::formatSolutionJson(twoRoutes()), "plan.json");
    EXPECT_FALSE(heading.instance.has_value());
    EXPECT_FALSE(heading.run.has_value());
}

// The writer applies the reader's one validation: a record no run gives is
// never written.
TEST(RunRecord, WritesOnlyWhatItsReaderTakes) {
    const InstanceIdentity instance{"city.dat", 1, kDefaultSliders, std::string(64, '0'), false};
    // Each edit gets a fresh valid record, so one figure alone causes the refusal. NaN deserves
    // its own case because it compares false with every limit: a check for "below 0 or above 1e9"
    // would let it pass.
    const struct {
        const char* name;
        std::function<void(RunRecord&)> edit;
    } cases[] = {
        {"1e12 CPU seconds", [](RunRecord& r) { r.effort.cpuSeconds = 1e12; }},
        {"NaN wall seconds", [](RunRecord& r) { r.effort.wallSeconds = std::nan(""); }},
        {"a CPU-time limit of 1e300", [](RunRecord& r) { r.settings.cpuTimeLimit = 1e300; }},
        {"a best round past the run's", [](RunRecord& r) { r.effort.bestRound = 1000000000000; }},
        {"an unknown bound source", [](RunRecord& r) { r.effort.boundSource = "bogus"; }},
        {"an infinite cost", [](RunRecord& r) { r.result.cost = INFINITY; }},
    };
    for (const auto& c : cases) {
        RunRecord record = fullRecord();
        c.edit(record);
        EXPECT_THROW(formatRecordedSolution(instance, twoRoutes(), record), InputOutputError)
            << c.name;
    }
}

TEST(RunRecord, DamagedHeadingsAreRefusedNamingTheMember) {
    const InstanceIdentity instance{"city.dat", 1, kDefaultSliders, std::string(64, '0'), false};
    const std::string good = formatRecordedSolution(instance, twoRoutes(), fullRecord());
    // Every case starts again from the good text and changes the first match. The searched pieces
    // depend on the exact layout, down to the line break and eight spaces before the first depot,
    // so a change of indentation in the writer has to be followed here.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // The best round is tried twice: 1e12 is written as a real, while 201 is a proper whole number
    // just one past the run's 200 and so reaches the range check.
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"seed as text", replaced("\"seed\": 1,", "\"seed\": \"1\","), "\"seed\" to be a whole"},
        {"short hash", replaced(std::string(64, '0'), "00"), "\"sha256\" to be 64"},
        {"no result", replaced("\"result\"", "\"outcome\""), "a member \"result\""},
        {"cost as text", replaced("\"cost\": 100.25", "\"cost\": \"cheap\""),
         "\"cost\" to be a number"},
        {"negative rounds", replaced("\"rounds\": 200", "\"rounds\": -1"), "\"rounds\""},
        {"depot zero", replaced("\"depots\": [\n        2", "\"depots\": [\n        0"),
         "\"depots\" to list depot numbers"},
        {"unknown parameter", replaced("\"neighbours\"", "\"neighbors\""),
         "a parameter this version knows"},
        {"parameter out of range", replaced("\"neighbours\": 25", "\"neighbours\": 0"),
         "a parameter this version knows"},
        // Figures no run gives: what the writer refuses, the reader refuses.
        {"1e12 CPU seconds", replaced("\"cpu_seconds\": 1.25", "\"cpu_seconds\": 1e12"),
         "run.effort.cpu_seconds: expected 0 to 1e9 seconds"},
        {"negative wall seconds", replaced("\"wall_seconds\": 1.5", "\"wall_seconds\": -3"),
         "run.effort.wall_seconds: expected 0 to 1e9 seconds"},
        {"a limit of 1e300", replaced("\"time_limit\": 1.5", "\"time_limit\": 1e300"),
         "run.settings.time_limit: expected more than 0 to 1e9 seconds"},
        {"best round past the run's", replaced("\"best_round\": 150", "\"best_round\": 1e12"),
         "\"best_round\""},
        {"best round past the run's, whole", replaced("\"best_round\": 150", "\"best_round\": 201"),
         "run.effort.best_round: expected a round from 0 to the run's 200"},
        {"unknown bound source", replaced("\"computed\"", "\"bogus\""),
         "run.effort.bound_source: expected one of computed, cache, set"},
        {"unknown stop", replaced("\"cpu_time\"", "\"luck\""),
         "run.effort.stopped_by: expected one of rounds"},
    };
    for (const auto& c : cases) {
        try {
            readSolutionHeading(c.text, "plan.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.name << ": " << error.what();
            // The message starts with the name the caller passed in, so a user with many plans can
            // tell which one is damaged.
            EXPECT_EQ(std::string(error.what()).rfind("plan.json", 0), 0u) << error.what();
        }
    }
}

} // namespace lrp::experiment
