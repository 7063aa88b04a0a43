// Parts of an experiment merged like manifests, and runs compared with the
// seconds set aside.
#include "experiment/results_merge.hpp"
#include "experiment/set_fixture.hpp"
#include "model/errors.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace lrp::experiment {

using test_support::readAll;
using test_support::ScratchFolder;

namespace {

// The least a feasible solve row needs to be read back: file, status, flag and cost. Without bound
// and gap there is nothing further that must agree with the cost.
ResultRow costRow(const std::string& file, double cost, double seconds) {
    ResultRow r(ResultsKind::Solve);
    r.set("file", file);
    r.set("status", std::string("solved"));
    r.set("feasible", true);
    r.set("cost", cost);
    r.set("wall_seconds", seconds);
    return r;
}

// Each part gets a folder of its own, because writeResults uses the same two file names every
// time. The name also goes into the command line, which lets a test tell the sources apart after a
// merge; another number of rounds gives a part different settings.
std::string writePart(const ScratchFolder& folder, const std::string& name,
                      std::vector<ResultRow> rows, long rounds = 3) {
    Results results;
    results.programVersion = "lrpcity-cli test";
    results.commandLine = "solve " + name;
    results.settings = test_support::fewRounds(rounds);
    results.rows = std::move(rows);
    std::filesystem::create_directories(folder.file(name));
    writeResults(results, folder.file(name));
    return folder.file(name);
}

} // namespace

TEST(ResultsMerge, PartsKeepTheirOrderAndAnInstanceInTwoIsKeptOnce) {
    ScratchFolder folder;
    const std::string a =
        writePart(folder, "a", {costRow("c1.dat", 10, 1.5), costRow("c2.dat", 20, 2)});
    // The same run of c2 on another machine: only its seconds differ.
    const std::string b =
        writePart(folder, "b", {costRow("c2.dat", 20, 7.25), costRow("c3.dat", 30, 3)});
    // A part may be named by its folder or by the results.json inside it; one of each is passed
    // here.
    const Results merged = mergeResults({a, b + "/results.json"}, "v", "merge");
    // Four rows go in and c2.dat is in both parts, so three remain.
    ASSERT_EQ(merged.rows.size(), 3u);
    EXPECT_EQ(merged.rows[0].text("file"), "c1.dat");
    // The value is 2 and not 7.25: for a shared instance the row read first wins, so the order of
    // the parts matters.
    EXPECT_EQ(merged.rows[1].number("wall_seconds"), 2.0); // the first part's
    EXPECT_EQ(merged.rows[2].text("file"), "c3.dat");
    ASSERT_EQ(merged.mergedFrom.size(), 2u);
    EXPECT_EQ(merged.mergedFrom[1].commandLine, "solve b");
    EXPECT_EQ(merged.settings, test_support::fewRounds());

    // The last argument says whether existing files may be replaced. The first write finds none,
    // the second is refused with false, and the third goes through with true.
    writeMergedResults(merged, folder.file("all"), false);
    EXPECT_EQ(readAll(folder.file("all/results.json")), formatResultsJson(merged));
    EXPECT_THROW(writeMergedResults(merged, folder.file("all"), false), InputOutputError);
    writeMergedResults(merged, folder.file("all"), true);
}

TEST(ResultsMerge, RefusesPartsThatDisagree) {
    ScratchFolder folder;
    const std::string a = writePart(folder, "a", {costRow("c1.dat", 10, 1)});
    const std::string cheaper = writePart(folder, "cheaper", {costRow("c1.dat", 9.99, 1)});
    // Holds a different instance, so no row can clash and the 4 rounds against 3 are the only
    // ground for refusal.
    const std::string longer = writePart(folder, "longer", {costRow("c2.dat", 10, 1)}, 4);
    // Scores of plans, under the same settings as far as a merge can tell.
    Results scores;
    scores.kind = ResultsKind::Evaluate;
    // The same settings as the first part, and an instance found in no other, leave the kind as
    // the only difference.
    scores.settings = test_support::fewRounds();
    ResultRow scored(ResultsKind::Evaluate);
    scored.set("file", std::string("c3.dat"));
    scored.set("status", std::string("missing"));
    scores.rows = {scored};
    std::filesystem::create_directories(folder.file("scores"));
    writeResults(scores, folder.file("scores"));
    const struct {
        const char* name;
        std::string part;
        const char* expected;
    } cases[] = {
        {"another cost", cheaper, "c1.dat differs from its row in"},
        {"other settings", longer, "made with other settings"},
        {"another kind", folder.file("scores"), "results of evaluate, not of solve as "},
    };
    for (const auto& c : cases) {
        try {
            // The part listed first sets what the others are held against, hence "not of solve as"
            // in the last message.
            mergeResults({a, c.part}, "v", "merge");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputOutputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
    // Comparing reports where merging throws: the same one-cent difference comes back as a line of
    // text naming the column.
    const std::vector<std::string> differences =
        compareResults(readResults(a), readResults(cheaper), "a", "cheaper");
    EXPECT_EQ(differences, std::vector<std::string>{"c1.dat: cost differ"});
    // The settings come first, then the instances found on one side only, each with the label
    // passed for that side.
    EXPECT_EQ(compareResults(readResults(a), readResults(longer), "a", "longer"),
              (std::vector<std::string>{"the settings differ", "c1.dat: only in a",
                                        "c2.dat: only in longer"}));
}

} // namespace lrp::experiment
