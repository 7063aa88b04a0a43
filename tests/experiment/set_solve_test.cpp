// Solving one instance and a whole set: the record of a run, the same plans whatever the number of
// jobs, a run that resumes where it stopped, plans of another experiment never mixed in, and an
// unreadable instance failing alone.
#include "experiment/instance_solve.hpp"
#include "experiment/recorded_solution.hpp"
#include "experiment/result_rows.hpp"
#include "experiment/results_merge.hpp"
#include "experiment/set_fixture.hpp"
#include "experiment/set_solve.hpp"
#include "files/ordinary_user.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/number_text.hpp"
#include "sets/set_files.hpp"
#include "sets/sha256.hpp"

#include <charconv>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

namespace lrp::experiment {

using test_support::readAll;
using test_support::ScratchFolder;
using test_support::solveRequest;

namespace fs = std::filesystem;

namespace {

// The record with the seconds, which differ from run to run, set aside.
RunRecord withoutSeconds(RunRecord record) {
    Effort& e = record.effort;
    // The seconds sit in four places: the totals, the two optional times, the trace points and the
    // operators. All of them are cleared so that comparing two records is left with what seed and
    // settings decide: rounds, costs and counts. The record comes in by value, so the caller's own
    // keeps its times. A timing field added to the record must be cleared here too, or equal runs
    // would compare as different.
    e.wallSeconds = e.cpuSeconds = e.boundSeconds = 0;
    e.firstFeasibleSeconds.reset();
    e.bestSeconds.reset();
    for (TracePoint& point : record.trace)
        point.seconds = 0;
    for (OperatorCounts& counts : record.operators)
        counts.wallSeconds = 0;
    return record;
}

// Reads the whole JSON file and parses its heading. The heading's instance and run may be absent,
// so a test that goes on to use both asserts them first.
SolutionHeading headingOf(const std::string& path) {
    return readSolutionHeading(readAll(path), path);
}

// The names in a folder, each followed by a semicolon: files b and a give "a;b;". Names starting
// with a dot are listed too, so a temporary file left behind shows up in the comparison.
std::string listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared with a fixed text.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += name + ";";
    return joined;
}

} // namespace

// The same six instances are solved into two folders, with one job and with two, then compared
// three ways: the rows in memory, the plan texts byte for byte, and the JSON records without their
// seconds.
TEST(SetSolve, PlansAreTheSameWhateverTheNumberOfJobs) {
    ScratchFolder folder;
    const sets::Manifest manifest = test_support::buildSeriesSet(folder.file("set"), 6);
    const SetSolveResult one = solveSet(solveRequest(folder.file("set"), folder.file("one"), 1));
    const SetSolveResult two = solveSet(solveRequest(folder.file("set"), folder.file("two"), 2));
    // Stops the test here if a row is missing, since the loop below reads one result row for each
    // manifest row by the same index. This also relies on both lists being in the same order,
    // which the file name check confirms.
    ASSERT_EQ(one.results.rows.size(), 6u);
    EXPECT_EQ(one.solved, 6);
    EXPECT_TRUE(compareResults(one.results, two.results, "one", "two").empty());
    for (std::size_t i = 0; i < manifest.rows.size(); ++i) {
        const sets::ManifestRow& listed = manifest.rows[i];
        const ResultRow& row = one.results.rows[i];
        EXPECT_EQ(row.text("file"), listed.file);
        EXPECT_EQ(row.text("status"), "solved");
        EXPECT_EQ(row.at("nodes"), Cell{int64_t{listed.stats.nodes}});
        // Drops the four characters of ".dat": city-123456790.dat becomes city-123456790, the stem
        // shared by the plan's .txt and .json.
        const std::string stem = listed.file.substr(0, listed.file.size() - 4);
        EXPECT_EQ(readAll(folder.file("one/" + stem + ".txt")),
                  readAll(folder.file("two/" + stem + ".txt")));
        const SolutionHeading a = headingOf(folder.file("one/" + stem + ".json"));
        const SolutionHeading b = headingOf(folder.file("two/" + stem + ".json"));
        // Must come before the lines below, which reach into both parts of each heading without a
        // further check.
        ASSERT_TRUE(a.instance && a.run && b.run) << stem;
        // The hash ties the plan to the exact bytes of the instance file that the manifest lists,
        // not just to its name.
        EXPECT_EQ(a.instance->sha256, listed.sha256);
        EXPECT_EQ(a.instance->seed, listed.seed);
        // Compares the whole records, so the trace and the operators' counts must agree as well,
        // not only the final cost.
        EXPECT_EQ(withoutSeconds(*a.run), withoutSeconds(*b.run)) << stem;
        EXPECT_EQ(a.run->settings, test_support::fewRounds());
        // An exact comparison: the cost passes from the record to the row without any rounding.
        EXPECT_EQ(row.at("cost"), Cell{a.run->result.cost});
    }
    // The files written, the results last; nothing else.
    EXPECT_EQ(parseResultsJson(readAll(folder.file("one/results.json")), "r").rows,
              one.results.rows);
    EXPECT_EQ(readAll(folder.file("one/results.csv")),
              formatRowsCsv(ResultsKind::Solve, one.results.rows));
    // Fourteen entries: a .txt and a .json for each of the six instances, plus results.json and
    // results.csv. The empty braces stand for the end iterator. A leftover temporary or lock file
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("one")), {}), 6 * 2 + 2);
}

TEST(SetSolve, AStoppedRunLeavesNoFileForTheInstancesBeingSolved) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 3);
    // One job, on the first instance: the second (123456791) ends as optimal
    // within a tenth of a second on a quiet machine, before the first
    // progress tick.
    SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"), 1);
    // Enough rounds that the search is still running when the first progress call comes. With the
    // fixture's three rounds the instance could be finished before the stop is seen.
    request.settings = test_support::fewRounds(100000);
    std::atomic<bool> stop{false};
    // The request holds only the address, so the flag must outlive the call to solveSet.
    request.stop = &stop;
    // The first progress call already asks for the stop, so it arrives while the first instance is
    // being solved.
    request.progress = [&stop](const SetSolveProgress&) { stop = true; };
    const SetSolveResult result = solveSet(request);
    EXPECT_TRUE(result.stopped);
    // The instance cut short does not count as solved, although its search had begun.
    EXPECT_EQ(result.solved, 0);
    EXPECT_EQ(listing(folder.file("out")), "");
}

TEST(SetSolve, ARunStartedAgainKeepsWhatWasFinished) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 5);
    const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"));
    const SetSolveResult first = solveSet(request);
    // Kept from before the removal, to show below that solving this instance again gives the very
    // same bytes.
    const std::string plan2 = readAll(folder.file("out/city-123456791.txt"));
    // As a stop leaves it: one plan never written, one with its text alone
    // (the JSON, written last, is what says a plan is finished), no results.
    fs::remove(folder.file("out/city-123456791.txt"));
    fs::remove(folder.file("out/city-123456791.json"));
    // Only the record goes; the .txt of this instance stays. The text alone must not count as a
    // finished plan.
    fs::remove(folder.file("out/city-123456793.json"));
    fs::remove(folder.file("out/results.json"));
    fs::remove(folder.file("out/results.csv"));
    const SetSolveResult again = solveSet(request);
    EXPECT_FALSE(again.stopped);
    // Five instances, 790 to 794 by their last digits: 790, 792 and 794 still have both files and
    // are kept, while 791 and 793 lack the JSON and are solved again.
    EXPECT_EQ(again.kept, 3);
    EXPECT_EQ(again.solved, 2);
    // Rows rebuilt from kept plans and rows of plans solved again must together match those of the
    // uninterrupted run.
    EXPECT_TRUE(compareResults(first.results, again.results, "first", "again").empty());
    EXPECT_EQ(readAll(folder.file("out/city-123456791.txt")), plan2);
    EXPECT_TRUE(fs::exists(folder.file("out/results.csv")));
}

TEST(SetSolve, RefusesToMixPlansOfAnotherExperiment) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 2);
    const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"));
    solveSet(request);
    // The results table as the first run left it. Each refused run below must leave it unchanged.
    const std::string before = readAll(folder.file("out/results.csv"));

    SetSolveRequest otherRounds = request;
    // The fixture asks for 3 rounds, so 4 is enough to make it another experiment. Each variant
    // copies the accepted request and changes one aspect, so the refusal can come only from that
    // aspect.
    otherRounds.settings.iterations = 4;
    SetSolveRequest otherSeed = request;
    otherSeed.settings.seed = 2;
    SetSolveRequest otherSliders = request;
    // Other sliders count as another instance rather than as other search settings, which is why
    // this case expects a different message from the two before it.
    otherSliders.sliders = {10, 10, 10, 10, 0, 10, 10, 10};
    otherSliders.slidersGiven = true;
    otherSliders.bodyCheck = BodyCheck::Skip;
    // The cases refer to the requests without copying them, so the three variants must stay alive
    // until the loop ends.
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
            // Reached only when solveSet returns normally. Without this line an accepted request
            // would pass unnoticed.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.name << ": " << error.what();
            // The refusal must also tell the user which option overrides it.
            EXPECT_NE(std::string(error.what()).find("--force"), std::string::npos);
        }
        EXPECT_EQ(readAll(folder.file("out/results.csv")), before) << c.name;
    }
    // The request refused above is accepted once redo is set: both plans are solved again and the
    // new record carries the 4 rounds, so nothing of the old experiment was kept.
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
    // Only the two instance files are copied, so the set has no manifest beside them and solveSet
    // has to find its instances from the folder itself.
    for (const char* name : {"city-123456790.dat", "city-123456791.dat"})
        fs::copy_file(folder.file(std::string("built/") + name),
                      folder.file(std::string("set/") + name));
    // The name sorts between the two good files, so the bad instance falls in the middle and the
    // one after it shows that the run went on.
    folder.write("set/city-123456790b.dat", "x\n");
    const SetSolveResult result = solveSet(solveRequest(folder.file("set"), folder.file("out")));
    // The failed instance still gets a row, so there are three rows for two plans.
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

// A kept plan is listed only while its files hold what its record says: the
// route text a regular file with the record's routes, the record's figures
// those the checker finds again. Anything else is solved again, alone.
TEST(SetSolve, ResumingChecksEachKeptPlan) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 2);
    // The untouched outcome of one full run. Each case below works on a fresh copy of this folder,
    // so the damage of one case never reaches the next.
    const SetSolveResult first = solveSet(solveRequest(folder.file("set"), folder.file("solved")));
    const std::string text = readAll(folder.file("solved/city-123456790.txt"));
    const std::string other = readAll(folder.file("solved/city-123456791.txt"));
    const std::string plan = folder.file("out/city-123456790.txt");
    const std::string record = folder.file("out/city-123456790.json");
    // Replaces the number after a named field in the first instance's record: with "cost" and
    // "1.5", the text "cost": 100 becomes "cost": 1.5. Only the first match changes, so a field
    // name that occurs again later keeps its other values.
    auto edited = [&](const char* field, const char* value) {
        const std::string json = readAll(record);
        const std::string changed = std::regex_replace(
            json, std::regex("\"" + std::string(field) + "\": [-0-9.e]+"),
            "\"" + std::string(field) + "\": " + value, std::regex_constants::format_first_only);
        // Guards the test itself: if the field is missing or already has that value, the case
        // fails here instead of passing with an undamaged record.
        ASSERT_NE(changed, json) << field;
        folder.write("out/city-123456790.json", changed);
    };
    // Each case gives its damage and the number of plans that should survive it. The first case is
    // the control and keeps both; in the others only the second instance's plan is kept. The
    // damage runs later, inside the loop, once the out folder exists.
    const struct {
        const char* name;
        std::function<void()> damage;
        int64_t kept;
    } cases[] = {
        {"nothing changed", [] {}, 2},
        {"the text removed", [&] { fs::remove(plan); }, 1},
        {"the text garbage", [&] { folder.write("out/city-123456790.txt", "garbage\n"); }, 1},
        {"another instance's plan", [&] { folder.write("out/city-123456790.txt", other); }, 1},
        {"the text a link to its copy",
         [&] {
             // The link leads to exactly the right text, so reading through it would find nothing
             // wrong. Only the kind of file can tell the two apart.
             folder.write("copy.txt", text);
             fs::remove(plan);
             fs::create_symlink(folder.file("copy.txt"), plan);
         },
         1},
        {"the record a link to its copy",
         [&] {
             // The copy lies beside the out folder, not in it, so the link still leads to a
             // complete record when solveSet looks at it.
             fs::copy_file(record, folder.file("copy.json"), fs::copy_options::overwrite_existing);
             fs::remove(record);
             fs::create_symlink(folder.file("copy.json"), record);
         },
         1},
        {"the gap edited", [&] { edited("gap_percent", "-99"); }, 1},
        {"the cost edited", [&] { edited("cost", "1.5"); }, 1},
        // A bound read from the record is checked too: twice the plan's
        // cost, with the gap that gives, is no bound.
        {"the bound raised above the plan",
         [&] {
             // The match refers to characters inside json, so that string must stay alive while
             // the match is used.
             std::smatch cost;
             const std::string json = readAll(record);
             ASSERT_TRUE(std::regex_search(json, cost, std::regex("\"cost\": ([0-9.]+)")));
             double value = 0;
             const std::string digits = cost[1];
             std::from_chars(digits.data(), digits.data() + digits.size(), value);
             // The two edits agree with each other. For a cost of 100 the bound becomes 200, and
             // the gap (100 - 200) / 200 is -50 %. A check that only recomputed the gap from the
             // record would accept this, so the bound itself has to be checked.
             edited("total", problem::fixedText(2 * value, 2).c_str());
             // Builds on the edit before it, as each call reads the record from disk again.
             edited("gap_percent", "-50");
         },
         1},
        // Figures of the effort its reader refuses: solved again, the run
        // goes on (results table would refuse the rows).
        {"negative wall seconds", [&] { edited("wall_seconds", "-3"); }, 1},
        {"a best round past the run's", [&] { edited("best_round", "1e12"); }, 1},
        {"negative rounds", [&] { edited("rounds", "-1"); }, 1},
        {"an unknown bound source",
         [&] {
             std::string json = readAll(record);
             // Ten characters are the word with its two quotes. If the word were not found,
             // replace would throw and the test would fail rather than run on an undamaged record.
             json.replace(json.find("\"computed\""), 10, "\"bogus\"");
             folder.write("out/city-123456790.json", json);
         },
         1},
    };
    for (const auto& c : cases) {
        // Starts each case from the clean outcome, including the files that the previous case had
        // solved again.
        fs::remove_all(folder.file("out"));
        fs::copy(folder.file("solved"), folder.file("out"), fs::copy_options::recursive);
        c.damage();
        SetSolveResult again;
        // An exception is reported under the name of its case and the loop goes on, so one broken
        // case does not hide the others.
        try {
            again = solveSet(solveRequest(folder.file("set"), folder.file("out")));
        } catch (const Error& error) {
            ADD_FAILURE() << c.name << ": " << placedEnglishText(error);
            continue;
        }
        EXPECT_EQ(again.kept, c.kept) << c.name;
        // With none failed, kept and solved must add up to the two instances.
        EXPECT_EQ(again.solved, 2 - c.kept) << c.name;
        EXPECT_EQ(again.failed, 0) << c.name;
        // The rows must equal those of the first run, so no damaged figure has found its way into
        // the results.
        EXPECT_TRUE(compareResults(first.results, again.results, "first", "again").empty())
            << c.name;
        // symlink_status looks at the entry itself and does not follow a link, so this shows that
        // a link in the plan's place has been replaced by a real file.
        EXPECT_EQ(fs::symlink_status(plan).type(), fs::file_type::regular) << c.name;
        EXPECT_EQ(readAll(plan), text) << c.name;
    }
    // A folder in the plan's place cannot be replaced: that instance fails alone.
    fs::remove_all(folder.file("out"));
    fs::copy(folder.file("solved"), folder.file("out"), fs::copy_options::recursive);
    fs::remove(plan);
    fs::create_directory(plan);
    // The folder is not a usable plan, so the instance is solved again, and then its text cannot
    // be written. The error has to name that file, while the other plan is kept.
    const SetSolveResult blocked = solveSet(solveRequest(folder.file("set"), folder.file("out")));
    EXPECT_EQ(blocked.kept, 1);
    EXPECT_EQ(blocked.failed, 1);
    EXPECT_NE(blocked.results.rows[0].text("error").find("city-123456790.txt"), std::string::npos)
        << blocked.results.rows[0].text("error");
}

TEST(SetSolve, AnInstanceGoneSinceFailsItsRowAlone) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 2);
    const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"));
    solveSet(request);
    // The plan and its record are still in the out folder. They must not be enough to keep the row
    // once the instance itself is gone.
    fs::remove(folder.file("set/city-123456790.dat"));
    const SetSolveResult again = solveSet(request);
    // The missing instance keeps its row, marked as failed, instead of dropping out of the table.
    ASSERT_EQ(again.results.rows.size(), 2u);
    EXPECT_EQ(again.results.rows[0].text("status"), "failed");
    EXPECT_EQ(again.failed, 1);
    EXPECT_EQ(again.kept, 1);
}

// A set's instance reached through a link is refused by name, not solved.
TEST(SetSolve, ALinkedInstanceIsNotFollowed) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("built"), 2);
    fs::create_directory(folder.file("set"));
    fs::copy_file(folder.file("built/city-123456790.dat"), folder.file("set/city-123456790.dat"));
    // The link leads to a valid instance, so only its being a link can make it fail.
    fs::create_symlink(folder.file("built/city-123456791.dat"),
                       folder.file("set/city-123456791.dat"));
    const SetSolveResult result = solveSet(solveRequest(folder.file("set"), folder.file("out")));
    ASSERT_EQ(result.results.rows.size(), 2u);
    EXPECT_EQ(result.solved, 1);
    EXPECT_EQ(result.results.rows[1].text("status"), "failed");
    EXPECT_NE(result.results.rows[1].text("error").find("symbolic link"), std::string::npos)
        << result.results.rows[1].text("error");
    EXPECT_FALSE(fs::exists(folder.file("out/city-123456791.txt")));
}

TEST(SetSolve, NoInstanceFilesIsABadArgument) {
    ScratchFolder folder;
    fs::create_directory(folder.file("empty"));
    try {
        solveSet(solveRequest(folder.file("empty"), folder.file("out")));
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& error) {
        // The whole message is compared, since an empty folder often means that set and output
        // were given in the wrong order, and the hint says so.
        EXPECT_EQ(std::string(error.what()),
                  "no instance files in " + folder.file("empty") + " (arguments swapped?)");
    }
}

// The results folder is one run's: a second run at once is refused, what a
// killed run left is removed, and a read-only results file stays as it is.
TEST(SetSolve, TheResultsFolderBelongsToOneRun) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 1);
    const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"));
    solveSet(request);
    {
        // Plays the other run by taking the folder's lock within this process. The inner braces
        // matter: the lock must be gone when held is destroyed, or the next solveSet would be
        // refused too.
        sets::SetFolder held(folder.file("out"), false);
        held.lock();
        try {
            solveSet(request);
            ADD_FAILURE() << "a second run at once was accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find("another lrpcity-cli run"), std::string::npos)
                << error.what();
        }
    }
    // Two leftovers with different patterns of name, one for a results file and one for a plan.
    // Both names start with a dot, and listing shows such names, so the check below proves that
    // they were removed.
    folder.write("out/.results.csv-a1B2c3.csv", "half");
    folder.write("out/.city-123456790.txt.part3", "half");
    solveSet(request);
    EXPECT_EQ(listing(folder.file("out")),
              "city-123456790.json;city-123456790.txt;results.csv;results.json;");

    const std::string csv = folder.file("out/results.csv");
    const std::string before = readAll(csv);
    ::chmod(csv.c_str(), 0444);
    // The mode alone would not protect the file: a superuser may write to it anyway, and a rename
    // over it needs rights to the folder only. So the program itself has to refuse.
    EXPECT_THROW(solveSet(request), InputOutputError);
    struct stat info {};
    ::stat(csv.c_str(), &info);
    // The mask drops the bits for the file type and leaves the permissions, which must still be
    // those set above.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(readAll(csv), before);
    EXPECT_TRUE(fs::exists(folder.file("out/results.json")));
}

TEST(SetSolve, AReadOnlyResultsFileStaysForAnOrdinaryUser) {
    // The check above may run as a user who can write to every file; this one repeats it as a user
    // who cannot. The function returns its findings as text, and they are judged outside it.
    const auto outcome = test_support::asOrdinaryUser([] {
        // Created inside the function, so that the folder belongs to the user who runs the solver.
        ScratchFolder folder;
        test_support::buildSeriesSet(folder.file("set"), 1);
        const SetSolveRequest request = solveRequest(folder.file("set"), folder.file("out"), 1);
        solveSet(request);
        const std::string csv = folder.file("out/results.csv");
        const std::string before = readAll(csv);
        ::chmod(csv.c_str(), 0444);
        // Collects a word for each thing that went wrong. The expected InputOutputError adds
        // nothing.
        std::string report;
        try {
            solveSet(request);
            report += "accepted;";
        } catch (const InputOutputError&) {
        }
        struct stat info {};
        ::stat(csv.c_str(), &info);
        if ((info.st_mode & 07777) != 0444) report += "mode changed;";
        if (readAll(csv) != before) report += "replaced;";
        return report;
    });
    // Without such a user there is no outcome to judge, so the test is skipped rather than failed.
    if (!outcome) GTEST_SKIP() << "no user without the right to write every file";
    EXPECT_EQ(*outcome, "");
}

} // namespace lrp::experiment

namespace lrp::experiment {

// Every figure of the solver's account in its own place, with figures that
// all differ (the search itself often improves and applies alike).
TEST(InstanceSolve, TheRecordTakesEachFigureFromItsOwnPlace) {
    solve::SearchEffort spent;
    spent.rounds = 40;
    spent.seconds = 2.5;
    spent.cpuSeconds = 2.25;
    // A moment is a round, its seconds and a third figure that Effort does not take over. The
    // third differs from the seconds, so taking the wrong one would show: 0.5 is expected below,
    // not 0.375. All the times here are exact binary fractions and can be compared with plain
    // equality.
    spent.firstFeasible = {3, 0.5, 0.375};
    spent.best = {31, 1.75, 1.5};
    spent.operators = {{"relocate", 900, 30, 25, 0.125}, {"swap", 10, 2, 1, 0.25}};
    const Effort effort = effortOf(spent);
    EXPECT_EQ(effort.rounds, 40);
    EXPECT_EQ(effort.wallSeconds, 2.5);
    EXPECT_EQ(effort.cpuSeconds, 2.25);
    EXPECT_EQ(effort.firstFeasibleRound, 3);
    EXPECT_EQ(effort.firstFeasibleSeconds, 0.5);
    EXPECT_EQ(effort.bestRound, 31);
    EXPECT_EQ(effort.bestSeconds, 1.75);
    EXPECT_EQ(operatorsOf(spent), (std::vector<OperatorCounts>{{"relocate", 900, 30, 25, 0.125},
                                                               {"swap", 10, 2, 1, 0.25}}));
    // No plan found: no first nor best.
    const Effort none = effortOf(solve::SearchEffort{});
    // Absent rather than zero, so that a run without a plan cannot be taken for one that found its
    // plan in round 0.
    EXPECT_FALSE(none.firstFeasibleRound || none.bestRound || none.bestSeconds);
}

// One instance's record and results row carry the solver's own account,
// each figure in its own place (the first plan and the best one, what each
// operator found improving and what it applied, are told apart).
TEST(InstanceSolve, TheRecordAndTheRowCarryTheSolversAccount) {
    ScratchFolder folder;
    const sets::Manifest manifest = test_support::buildSeriesSet(folder.file("set"), 1);
    InstanceSolveRequest request;
    request.path = folder.file("set/" + manifest.rows[0].file);
    // More rounds than the fixture's three, to let the best plan come in a later round than the
    // first feasible one.
    request.settings = test_support::fewRounds(40);
    const SolvedInstance solved = solveInstanceFile(request);
    const solve::SearchEffort& spent = solved.outcome.effort;
    ASSERT_TRUE(solved.writable());
    // The instance is chosen so that these differ; else the test could not tell them apart.
    ASSERT_NE(spent.firstFeasible.round, spent.best.round);

    const Effort& effort = solved.record.effort;
    EXPECT_EQ(effort.firstFeasibleRound, spent.firstFeasible.round);
    EXPECT_EQ(effort.firstFeasibleSeconds, spent.firstFeasible.seconds);
    EXPECT_EQ(effort.bestRound, spent.best.round);
    EXPECT_EQ(effort.bestSeconds, spent.best.seconds);
    ASSERT_EQ(solved.record.operators.size(), spent.operators.size());
    // operatorsOf is checked on its own in the test above, so it can serve as the expected value
    // here.
    EXPECT_EQ(solved.record.operators, operatorsOf(spent));

    const ResultRow row = solveRow(solved.identity, solved.stats, solved.record);
    EXPECT_EQ(row.at("first_feasible_round"), Cell{int64_t{spent.firstFeasible.round}});
    EXPECT_EQ(row.at("best_round"), Cell{int64_t{spent.best.round}});
    // The row holds the seconds rounded to three decimals, while the record checked above keeps
    // them in full.
    EXPECT_EQ(row.number("first_feasible_seconds"),
              problem::roundedTo(spent.firstFeasible.seconds, 3));
    EXPECT_EQ(row.number("best_seconds"), problem::roundedTo(spent.best.seconds, 3));
}

} // namespace lrp::experiment
