// Solving a whole set: the same plans whatever the number of jobs, a run
// that resumes where it stopped, plans of another experiment never mixed in,
// and an unreadable instance failing alone.
#include "experiment/recorded_solution.hpp"
#include "experiment/results_merge.hpp"
#include "experiment/set_fixture.hpp"
#include "experiment/set_solve.hpp"
#include "model/errors.hpp"
#include "sets/sha256.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace lrp::experiment {

using test_support::readAll;
using test_support::ScratchFolder;
using test_support::solveRequest;

namespace fs = std::filesystem;

namespace {

// The record with the seconds, which differ from run to run, set aside.
RunRecord withoutSeconds(RunRecord record) {
    Effort& e = record.effort;
    e.wallSeconds = e.cpuSeconds = e.boundSeconds = 0;
    e.firstFeasibleSeconds.reset();
    e.bestSeconds.reset();
    for (TracePoint& point : record.trace)
        point.seconds = 0;
    for (OperatorCounts& counts : record.operators)
        counts.seconds = 0;
    return record;
}

SolutionHeading headingOf(const std::string& path) {
    return readSolutionHeading(readAll(path), path);
}

std::string listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += name + ";";
    return joined;
}

} // namespace

TEST(SetSolve, PlansAreTheSameWhateverTheNumberOfJobs) {
    ScratchFolder folder;
    const sets::Manifest manifest = test_support::buildSeriesSet(folder.file("set"), 6);
    const SetSolveResult one = solveSet(solveRequest(folder.file("set"), folder.file("one"), 1));
    const SetSolveResult two = solveSet(solveRequest(folder.file("set"), folder.file("two"), 2));
    ASSERT_EQ(one.results.rows.size(), 6u);
    EXPECT_EQ(one.solved, 6);
    EXPECT_TRUE(compareResults(one.results, two.results, "one", "two").empty());
    for (std::size_t i = 0; i < manifest.rows.size(); ++i) {
        const sets::ManifestRow& listed = manifest.rows[i];
        const ResultRow& row = one.results.rows[i];
        EXPECT_EQ(row.text("file"), listed.file);
        EXPECT_EQ(row.text("status"), "solved");
        EXPECT_EQ(row.at("nodes"), Cell{int64_t{listed.stats.nodes}});
        const std::string stem = listed.file.substr(0, listed.file.size() - 4);
        EXPECT_EQ(readAll(folder.file("one/" + stem + ".txt")),
                  readAll(folder.file("two/" + stem + ".txt")));
        const SolutionHeading a = headingOf(folder.file("one/" + stem + ".json"));
        const SolutionHeading b = headingOf(folder.file("two/" + stem + ".json"));
        ASSERT_TRUE(a.instance && a.run && b.run) << stem;
        EXPECT_EQ(a.instance->sha256, listed.sha256);
        EXPECT_EQ(a.instance->seed, listed.seed);
        EXPECT_EQ(withoutSeconds(*a.run), withoutSeconds(*b.run)) << stem;
        EXPECT_EQ(a.run->settings, test_support::fewRounds());
        EXPECT_EQ(row.at("cost"), Cell{a.run->result.cost});
    }
    // The files written, the results last; nothing else.
    EXPECT_EQ(parseResultsJson(readAll(folder.file("one/results.json")), "r").rows,
              one.results.rows);
    EXPECT_EQ(readAll(folder.file("one/results.csv")),
              formatRowsCsv(ResultsKind::Solve, one.results.rows));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("one")), {}), 6 * 2 + 2);
}

TEST(SetSolve, AStoppedRunLeavesNoFileForTheInstancesBeingSolved) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 3);
    SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"), 2);
    request.settings = test_support::fewRounds(100000);
    std::atomic<bool> stop{false};
    request.stop = &stop;
    request.progress = [&stop](const SetSolveProgress&) { stop = true; };
    const SetSolveResult result = solveSet(request);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.solved, 0);
    EXPECT_EQ(listing(folder.file("out")), "");
}

TEST(SetSolve, ARunStartedAgainKeepsWhatWasFinished) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 5);
    const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"));
    const SetSolveResult first = solveSet(request);
    const std::string plan2 = readAll(folder.file("out/city-123456791.txt"));
    // As a stop leaves it: one plan never written, one with its text alone
    // (the JSON, written last, is what says a plan is finished), no results.
    fs::remove(folder.file("out/city-123456791.txt"));
    fs::remove(folder.file("out/city-123456791.json"));
    fs::remove(folder.file("out/city-123456793.json"));
    fs::remove(folder.file("out/results.json"));
    fs::remove(folder.file("out/results.csv"));
    const SetSolveResult again = solveSet(request);
    EXPECT_FALSE(again.stopped);
    EXPECT_EQ(again.kept, 3);
    EXPECT_EQ(again.solved, 2);
    EXPECT_TRUE(compareResults(first.results, again.results, "first", "again").empty());
    EXPECT_EQ(readAll(folder.file("out/city-123456791.txt")), plan2);
    EXPECT_TRUE(fs::exists(folder.file("out/results.csv")));
}

TEST(SetSolve, RefusesToMixPlansOfAnotherExperiment) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 2);
    const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"));
    solveSet(request);
    const std::string before = readAll(folder.file("out/results.csv"));

    SetSolveRequest otherRounds = request;
    otherRounds.settings.iterations = 4;
    SetSolveRequest otherSeed = request;
    otherSeed.settings.seed = 2;
    SetSolveRequest otherSliders = request;
    otherSliders.sliders = {10, 10, 10, 10, 0, 10, 10, 10};
    otherSliders.slidersGiven = true;
    otherSliders.bodyCheck = BodyCheck::Skip;
    const struct {
        const char* name;
        const SetSolveRequest& request;
        const char* expected;
    } cases[] = {
        {"rounds", otherRounds, "made with other settings"},
        {"search seed", otherSeed, "made with other settings"},
        {"sliders", otherSliders, "made for another instance file"},
    };
    for (const auto& c : cases) {
        try {
            solveSet(c.request);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("--force"), std::string::npos);
        }
        EXPECT_EQ(readAll(folder.file("out/results.csv")), before) << c.name;
    }
    SetSolveRequest redo = otherRounds;
    redo.redo = true;
    const SetSolveResult redone = solveSet(redo);
    EXPECT_EQ(redone.solved, 2);
    EXPECT_EQ(headingOf(folder.file("out/city-123456790.json")).run->settings.iterations, 4);
}

TEST(SetSolve, AnInstanceThatCannotBeReadFailsAlone) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("built"), 2);
    fs::create_directory(folder.file("set"));
    for (const char* name : {"city-123456790.dat", "city-123456791.dat"})
        fs::copy_file(folder.file(std::string("built/") + name),
                      folder.file(std::string("set/") + name));
    folder.write("set/city-123456790b.dat", "x\n");
    const SetSolveResult result = solveSet(solveRequest(folder.file("set"), folder.file("out")));
    ASSERT_EQ(result.results.rows.size(), 3u);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.solved, 2);
    const ResultRow& bad = result.results.rows[1]; // natural order: 790, 790b, 791
    EXPECT_EQ(bad.text("file"), "city-123456790b.dat");
    EXPECT_EQ(bad.text("status"), "failed");
    EXPECT_FALSE(bad.flag("feasible"));
    EXPECT_FALSE(bad.text("error").empty());
    EXPECT_FALSE(fs::exists(folder.file("out/city-123456790b.txt")));
    EXPECT_EQ(result.results.rows[2].text("status"), "solved");
    EXPECT_TRUE(fs::exists(folder.file("out/results.csv")));
}

} // namespace lrp::experiment
