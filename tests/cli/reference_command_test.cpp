// The reference commands as a researcher runs them: the first plans fill a
// table, the same plans again change nothing (exit 3), compare and table
// print it, and an unknown table format is a bad argument. Two runs never
// work on one table at once.
#include "cli/cli_runner.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"
#include "solve/relaxation_bound.hpp"
#include "test_paths.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::ScratchFolder;

// The library's manifest, frozen beside the table as the repository keeps
// reference/library/manifest.json beside reference/best-known.csv.
void freeze(const ScratchFolder& folder) {
    std::filesystem::create_directories(folder.file("ref/library"));
    std::filesystem::copy_file(folder.file("lib/manifest.json"),
                               folder.file("ref/library/manifest.json"));
}

using test_support::runCli;

TEST(ReferenceCommands, SubmitCompareAndTable) {
    ScratchFolder folder;
    // Whether the table's folder is free (no run holds its lock).
    const auto lockFree = [&] {
        sets::SetFolder probe(folder.file("ref"), false);
        try {
            probe.lock();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o lib").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "lib -o plans --iterations 2").status, 0);
    // Submitter text a CSV reader would split, and the default table when it
    // is not there (run outside the repository): bad arguments, before any
    // plan is checked or any folder made.
    const Outcome comma =
        runCli(folder, "reference", "submit lib plans --best-known ref/bk.csv --by 'a, b'");
    EXPECT_EQ(comma.status, 2) << comma.err;
    EXPECT_NE(comma.err.find("--by: expected a name and e-mail without commas"), std::string::npos)
        << comma.err;
    const Outcome noDefault = runCli(folder, "reference", "submit lib plans");
    EXPECT_EQ(noDefault.status, 2) << noDefault.err;
    EXPECT_NE(noDefault.err.find("the default table reference/best-known.csv is not here"),
              std::string::npos)
        << noDefault.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("ref")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("reference")));
    freeze(folder);

    const Outcome first =
        runCli(folder, "reference", "submit lib plans --best-known ref/bk.csv --by Tester");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(
        first.out.find("2 of 2 plans are new best-known; ref/bk.csv and 4 plan files written"),
        std::string::npos)
        << first.out;
    EXPECT_NE(readAll(folder.file("ref/bk.csv")).find(",Tester with lrpcity-cli "),
              std::string::npos);
    EXPECT_TRUE(lockFree()) << "after a submit that took plans";

    const std::string table = readAll(folder.file("ref/bk.csv"));
    const Outcome again = runCli(folder, "reference", "submit lib plans --best-known ref/bk.csv");
    EXPECT_EQ(again.status, 3);
    EXPECT_NE(again.err.find("as much as the best-known"), std::string::npos) << again.err;
    EXPECT_EQ(readAll(folder.file("ref/bk.csv")), table);

    const Outcome compared =
        runCli(folder, "reference", "compare lib plans --best-known ref/bk.csv --table md");
    EXPECT_EQ(compared.status, 0);
    EXPECT_NE(compared.out.find("2 instances: 0 new best-known, 2 equal"), std::string::npos)
        << compared.out;

    const Outcome shown = runCli(folder, "reference", "table --best-known ref/bk.csv");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("2 best-known plans; gap to the lower bound"), std::string::npos)
        << shown.out;

    // The plans kept are never read as a submission while they are written.
    const Outcome own = runCli(folder, "reference", "submit lib ref/plans --best-known ref/bk.csv");
    EXPECT_EQ(own.status, 2) << own.err;
    EXPECT_EQ(readAll(folder.file("ref/bk.csv")), table);

    // While another run holds the table's folder, submit and bound are
    // refused before they read the table; the lock is let go after a run
    // that took plans (above), one refused, and one that took none.
    {
        sets::SetFolder held(folder.file("ref"), false);
        held.lock();
        for (const char* args :
             {"submit lib plans --best-known ref/bk.csv", "bound lib --best-known ref/bk.csv"}) {
            const Outcome refused = runCli(folder, "reference", args);
            EXPECT_EQ(refused.status, 1) << args;
            EXPECT_EQ(refused.out, "") << args;
            EXPECT_NE(refused.err.find(": ref: another lrpcity-cli run is writing into this "
                                       "folder; run again once it has ended"),
                      std::string::npos)
                << args << ": " << refused.err;
        }
        EXPECT_EQ(readAll(folder.file("ref/bk.csv")), table);
    }
    EXPECT_TRUE(lockFree()) << "after a refused submit";
    EXPECT_EQ(runCli(folder, "reference", "submit lib plans --best-known ref/bk.csv").status, 3);
    EXPECT_TRUE(lockFree()) << "after a submit that took nothing";

    const Outcome bad = runCli(folder, "reference", "table --best-known ref/bk.csv --table xml");
    EXPECT_EQ(bad.status, 2);
    const Outcome missing = runCli(folder, "reference", "table --best-known nowhere.csv");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "lrpcity-cli reference table: nowhere.csv: no such file\n");
    // A table in a folder that is not there is named itself, not its folder's lock.
    const Outcome noFolder = runCli(folder, "reference", "bound lib --best-known nowhere/bk.csv");
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err,
              "lrpcity-cli reference bound: nowhere/bk.csv: no such file; nothing written\n");
}

// The quick subset rebuilt from its frozen manifest's seeds: evaluate's table
// and compare's summary name it. (The rows' recognition itself is tested in
// tests/reference/library_test.cpp.)
TEST(ReferenceCommands, ScoresOfTheLibraryNameIt) {
    ScratchFolder folder;
    const std::string frozen = test_support::testData() + "/../../reference/quick";
    std::filesystem::create_directory(folder.file("lib"));
    for (const sets::ManifestRow& row : sets::readManifest(frozen).rows) {
        std::string sliders;
        for (int s : row.sliders)
            sliders += (sliders.empty() ? "" : ",") + std::to_string(s);
        ASSERT_EQ(runCli(folder, "generate",
                         "--seed " + std::to_string(row.seed) + " --sliders " + sliders +
                             " -o lib/" + row.file)
                      .status,
                  0);
    }
    for (const char* name : {"manifest.json", "manifest.csv"})
        std::filesystem::copy_file(frozen + "/" + name, folder.file(std::string("lib/") + name));
    std::filesystem::create_directory(folder.file("mine"));

    const Outcome scored = runCli(folder, "evaluate", "lib mine --csv scores.csv --no-bound-cache");
    EXPECT_EQ(scored.status, 3) << scored.err; // every plan missing
    const std::string csv = readAll(folder.file("scores.csv"));
    EXPECT_NE(csv.find(",library\n"), std::string::npos) << csv;
    std::size_t named = 0;
    for (std::size_t at = 0; (at = csv.find(",lrpcity-ref 1 quick\n", at)) != std::string::npos;
         ++at)
        ++named;
    EXPECT_EQ(named, 12u) << csv;

    const Outcome compared = runCli(folder, "reference",
                                    "compare lib mine --best-known '" + test_support::testData() +
                                        "/../../reference/best-known.csv'");
    EXPECT_EQ(compared.status, 3);
    EXPECT_NE(compared.out.find("\n12 instances of lrpcity-ref 1 quick: 0 new best-known"),
              std::string::npos)
        << compared.out;
}

// A submit killed between the renames of its group (the second rename of
// the built program, under strace) leaves the table and its plan files
// disagreeing; the next run finishes the change before it reads the table,
// and sweeps the killed run's temporaries: then the table, every route text
// and every JSON solution agree.
TEST(ReferenceCommands, AKillBetweenRenamesIsFinishedByTheNextRun) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o lib").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "lib -o first --iterations 2").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "lib -o better --iterations 40").status, 0);
    freeze(folder);
    ASSERT_EQ(runCli(folder, "reference", "submit lib first --best-known ref/bk.csv").status, 0);
    const std::string before = readAll(folder.file("ref/bk.csv"));

    const std::string killed =
        "cd '" + folder.path().string() +
        "' && strace -f -o /dev/null -e trace=rename,renameat,renameat2 "
        "-e inject=rename,renameat,renameat2:signal=KILL:when=2 '" +
        test_support::buildFolder() +
        "/lrpcity-cli' reference submit lib better --best-known ref/bk.csv >/dev/null 2>&1";
    const int raw = std::system(killed.c_str());
    if (!(WIFEXITED(raw) && WEXITSTATUS(raw) == 128 + SIGKILL))
        GTEST_SKIP() << "strace cannot stop the program here (status " << raw << ")";
    ASSERT_EQ(readAll(folder.file("ref/bk.csv")), before) << "killed before the table's rename";
    ASSERT_TRUE(std::filesystem::exists(folder.file("ref/bk.csv.pending")));

    const Outcome next = runCli(folder, "reference", "submit lib better --best-known ref/bk.csv");
    EXPECT_EQ(next.status, 3) << next.err; // the better plans are in already
    EXPECT_NE(next.out.find("finished the change a stopped run left: 5 files written"),
              std::string::npos)
        << next.out;
    EXPECT_NE(readAll(folder.file("ref/bk.csv")), before);
    std::vector<std::string> left;
    for (const char* place : {"ref", "ref/plans"})
        for (const auto& entry : std::filesystem::directory_iterator(folder.file(place)))
            if (entry.path().filename().string()[0] == '.' ||
                entry.path().extension() == ".pending")
                left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
    // Each form alone scores what the table says.
    for (const char* form : {".txt", ".json"}) {
        std::filesystem::create_directories(folder.file(std::string("only") + form));
        for (const char* stem : {"city-1", "city-2"})
            std::filesystem::copy_file(folder.file(std::string("ref/plans/") + stem + form),
                                       folder.file(std::string("only") + form + "/" + stem + form));
        const Outcome compared =
            runCli(folder, "reference",
                   std::string("compare lib only") + form + " --best-known ref/bk.csv");
        EXPECT_NE(compared.out.find("2 instances: 0 new best-known, 2 equal"), std::string::npos)
            << form << ": " << compared.out;
    }
}

// The lower bounds each row of a table holds, in order.
std::vector<std::string> boundsOf(const std::string& table) {
    std::vector<std::string> bounds;
    const std::regex row(R"(\n[^,\n]+\.dat,(?:[^,\n]*,){10}([0-9.]+),)");
    for (auto at = std::sregex_iterator(table.begin(), table.end(), row);
         at != std::sregex_iterator(); ++at)
        bounds.push_back((*at)[1]);
    return bounds;
}

// Two small cities of the cut-up downtown whose bound the whole-driving
// relaxation raises (its drive counts are whole in every plan); a relaxation
// that fails leaves the table as it was rather than lowering it to the
// separate bounds, and a weaker bound computed later never replaces it.
TEST(ReferenceCommands, WholeDrivingRaisesTheBoundsAndAFailedRelaxationWritesNothing) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate",
                     "--seeds 500001..600000 --sliders 10,10,20,20,10,10,10,10 --nodes 30..80 "
                     "--count 2 -o lib")
                  .status,
              0);
    ASSERT_EQ(runCli(folder, "solve", "lib -o plans --iterations 50").status, 0);
    freeze(folder);
    ASSERT_EQ(runCli(folder, "reference", "submit lib plans --best-known ref/bk.csv").status, 0);
    const std::string submitted = readAll(folder.file("ref/bk.csv"));
    const std::vector<std::string> before = boundsOf(submitted);
    ASSERT_EQ(before.size(), 2u) << submitted;

    const Outcome same = runCli(folder, "reference", "bound lib --best-known ref/bk.csv");
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find("0 bounds changed; nothing written"), std::string::npos) << same.out;

    if (solve::relaxationRunsInHelperProcess()) {
        ::setenv("LRPCITY_TEST_RELAXATION_SIGNAL", "9", 1);
        const Outcome failed =
            runCli(folder, "reference", "bound lib --best-known ref/bk.csv --whole-driving");
        ::unsetenv("LRPCITY_TEST_RELAXATION_SIGNAL");
        EXPECT_EQ(failed.status, 1);
        EXPECT_NE(failed.err.find("killed by signal 9"), std::string::npos) << failed.err;
        EXPECT_EQ(readAll(folder.file("ref/bk.csv")), submitted);
    }

    const Outcome raised =
        runCli(folder, "reference", "bound lib --best-known ref/bk.csv --whole-driving --jobs 2");
    EXPECT_EQ(raised.status, 0) << raised.err;
    EXPECT_NE(raised.out.find("2 bounds changed; ref/bk.csv written"), std::string::npos)
        << raised.out;
    const std::vector<std::string> after = boundsOf(readAll(folder.file("ref/bk.csv")));
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_GT(std::stod(after[i]), std::stod(before[i]) + 1) << i; // and the table held it
    // Each raised row says what proved its bound.
    const std::string raisedTable = readAll(folder.file("ref/bk.csv"));
    const std::regex how(R"(,(yes|no),whole-driving,2000,[0-9]+\.[0-9],)");
    EXPECT_EQ(std::distance(std::sregex_iterator(raisedTable.begin(), raisedTable.end(), how),
                            std::sregex_iterator()),
              2)
        << raisedTable;

    // The plain relaxation proves less than the whole-driving one did: the
    // table keeps the higher bounds.
    const Outcome weaker = runCli(folder, "reference", "bound lib --best-known ref/bk.csv");
    EXPECT_EQ(weaker.status, 0) << weaker.err;
    EXPECT_NE(weaker.out.find("0 bounds changed; nothing written"), std::string::npos)
        << weaker.out;
    EXPECT_EQ(readAll(folder.file("ref/bk.csv")), raisedTable);
}

// Numbers at their limits are bad arguments naming their option, before any
// file is read.
TEST(ReferenceCommands, BoundOptionsOutOfRangeAreBadArguments) {
    ScratchFolder folder;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--bound-seconds nan", "--bound-seconds"},
        {"--bound-seconds inf", "--bound-seconds"},
        {"--bound-seconds 0", "--bound-seconds"},
        {"--bound-seconds 86401", "--bound-seconds"},
        {"--jobs 0", "--jobs"},
        {"--jobs 2.5", "--jobs"},
        {"--bound-nodes -1", "--bound-nodes"},
        {"--bound-nodes 1e30", "--bound-nodes"},
    };
    for (const auto& [arguments, option] : cases) {
        const Outcome refused = runCli(folder, "reference", "bound nowhere " + arguments);
        EXPECT_EQ(refused.status, 2) << arguments << ": " << refused.err;
        EXPECT_NE(refused.err.find(option + ": expected"), std::string::npos) << refused.err;
    }
}

} // namespace lrp
