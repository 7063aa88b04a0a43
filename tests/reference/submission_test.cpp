// Improvements reach the best-known table only through the checker: the
// first plans fill it, a plan is taken when it is cheaper by a cent or
// more, and an equal, dearer, infeasible, foreign or self-contradicting one
// changes nothing and says why.
#include "evaluate/solution_json.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/set_fixture.hpp"
#include "experiment/set_solve.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "problem/number_text.hpp"
#include "reference/best_known.hpp"
#include "reference/submission.hpp"
#include "sets/library_digest.hpp"
#include "sets/manifest.hpp"
#include "sets/set_builder.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace lrp::reference {
namespace {

namespace fs = std::filesystem;
using test_support::readAll;
using test_support::ScratchFolder;

// Two small series instances (76 and 32 nodes) with plans from a short solve.
class Submission : public testing::Test {
protected:
    void SetUp() override {
        test_support::buildSeriesSet(folder.file("lib"), 2);
        experiment::solveSet(test_support::solveRequest(folder.file("lib"), folder.file("solved")));
        fs::create_directories(folder.file("plans"));
        first = "city-123456790";
        second = "city-123456791";
    }

    SubmitRequest request(const std::string& plans = "plans") const {
        SubmitRequest r;
        r.library = folder.file("lib");
        r.frozen = folder.file("lib"); // the fixture's own manifest stands for the frozen one
        r.plans = folder.file(plans);
        r.table = folder.file("ref/best-known.csv");
        r.store = folder.file("ref/plans");
        r.date = "2026-12-17";
        return r;
    }

    // The solved plan of `stem`, both forms, into the submitted plans.
    void give(const std::string& stem) const {
        for (const char* ext : {".txt", ".json"})
            fs::copy_file(folder.file("solved/" + stem + ext), folder.file("plans/" + stem + ext),
                          fs::copy_options::overwrite_existing);
    }

    // The table with every best-known cost moved by `cents` (the length
    // takes the change, so the parts still add up).
    void shiftTable(problem::Cents cents) const {
        std::vector<BestKnownRow> rows = readBestKnown(folder.file("ref/best-known.csv"));
        for (BestKnownRow& row : rows) {
            row.cost += cents;
            row.length += cents;
            row.lowerBound = std::min(*row.lowerBound, row.cost);
        }
        folder.write("ref/best-known.csv", formatBestKnown(rows));
    }

    // The solved JSON of `stem` with one member of its run record replaced.
    std::string recordEdited(const std::string& stem, const std::string& member,
                             const std::string& value) const {
        const std::string json = readAll(folder.file("solved/" + stem + ".json"));
        const std::size_t from = json.find("\"" + member + "\": ") + member.size() + 4;
        const std::size_t to = json.find_first_of(",\n", from);
        return json.substr(0, from) + value + json.substr(to);
    }

    ScratchFolder folder;
    std::string first, second;
};

TEST_F(Submission, FirstPlansFillTheTableAndEqualOnesChangeNothing) {
    give(first);
    give(second);
    const SubmitResult result = submitPlans(request());
    ASSERT_EQ(result.accepted(), 2);
    const std::vector<BestKnownRow> rows = readBestKnown(folder.file("ref/best-known.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].instance, first + ".dat"); // the library's order
    for (const BestKnownRow& row : rows) {
        EXPECT_LE(*row.lowerBound, row.cost);
        EXPECT_TRUE(fs::is_regular_file(folder.file("ref/plans/" + planTextName(row.instance))));
        EXPECT_EQ(row.foundBy, "lrpcity-cli test");
        EXPECT_EQ(row.settings, "--iterations 3 --seed 1");
        EXPECT_EQ(row.date, "2026-12-17");
    }
    // The same plans again: as cheap, so nothing is written.
    const std::string table = readAll(folder.file("ref/best-known.csv"));
    const SubmitResult again = submitPlans(request());
    EXPECT_EQ(again.accepted(), 0);
    EXPECT_TRUE(again.written.empty());
    EXPECT_NE(again.outcomes[0].text.find("as much as the best-known"), std::string::npos)
        << again.outcomes[0].text;
    EXPECT_EQ(readAll(folder.file("ref/best-known.csv")), table);
}

TEST_F(Submission, ACentCheaperIsTakenAndACentDearerIsNot) {
    give(first);
    ASSERT_EQ(submitPlans(request()).accepted(), 1);
    shiftTable(-1); // the best-known now a cent below the plan
    const std::string before = readAll(folder.file("ref/best-known.csv"));
    const SubmitResult dearer = submitPlans(request());
    EXPECT_EQ(dearer.accepted(), 0);
    EXPECT_NE(dearer.outcomes[0].text.find("more than the best-known"), std::string::npos);
    EXPECT_EQ(readAll(folder.file("ref/best-known.csv")), before);
    shiftTable(+2); // now a cent above it
    const SubmitResult cheaper = submitPlans(request());
    EXPECT_EQ(cheaper.accepted(), 1) << cheaper.outcomes[0].text;
    // Far below the best-known: the change is negative, over the old cost.
    shiftTable(+100000);
    const SubmitResult muchCheaper = submitPlans(request());
    ASSERT_EQ(muchCheaper.accepted(), 1) << muchCheaper.outcomes[0].text;
    const problem::Cents cost = readBestKnown(folder.file("ref/best-known.csv"))[0].cost;
    const double change = -100.0 * 100000 / static_cast<double>(cost + 100000);
    EXPECT_NE(muchCheaper.outcomes[0].text.find("(was " + problem::formatCents(cost + 100000) +
                                                ", " + problem::fixedText(change, 2) + " %)"),
              std::string::npos)
        << muchCheaper.outcomes[0].text;
}

TEST_F(Submission, RefusedPlansSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* why;
    };
    const auto plan = [&](const std::string& ext) { return folder.file("plans/" + first + ext); };
    const auto record = [&](const std::string& member, const std::string& value) {
        folder.write("plans/" + first + ".json", recordEdited(first, member, value));
    };
    const Case cases[] = {
        {"infeasible: one route left out",
         [&] {
             // The count line says one route less and the last route is cut.
             std::string text = readAll(folder.file("solved/" + first + ".txt"));
             const std::size_t end = text.find('\n');
             const int count = std::stoi(text.substr(0, end));
             std::string rest = text.substr(end + 1);
             std::size_t cut = 0;
             for (int line = 0; line < 3 * (count - 1); ++line)
                 cut = rest.find('\n', cut) + 1;
             folder.write("plans/" + first + ".txt",
                          std::to_string(count - 1) + "\r\n" + rest.substr(0, cut));
         },
         "infeasible by the checker: its route text has"},
        {"infeasible JSON alone: named as the JSON, not as a route text it never had",
         [&] {
             problem::Solution shorter =
                 evaluate::readSolution(folder.file("solved/" + first + ".json")).solution;
             shorter.routes.pop_back();
             folder.write("plans/" + first + ".json", evaluate::formatSolutionJson(shorter));
         },
         "infeasible by the checker: its JSON solution has"},
        {"made for another instance",
         [&] { fs::copy_file(folder.file("solved/" + second + ".json"), plan(".json")); },
         "made for another instance"},
        {"two forms that disagree",
         [&] {
             fs::copy_file(folder.file("solved/" + first + ".txt"), plan(".txt"));
             problem::Solution shorter =
                 evaluate::readSolution(folder.file("solved/" + first + ".json")).solution;
             shorter.routes.pop_back();
             folder.write("plans/" + first + ".json", evaluate::formatSolutionJson(shorter));
         },
         "different routes"},
        // A run record's figures at their extremes: refused before anything
        // is written, never a table its own reader refuses.
        {"1e12 CPU seconds", [&] { record("cpu_seconds", "1e12"); }, "cpu_seconds"},
        {"negative CPU seconds", [&] { record("cpu_seconds", "-5"); }, "cpu_seconds"},
        {"a CPU-time limit of 1e300", [&] { record("cpu_time_limit", "1e300"); }, "cpu_time_limit"},
        {"NaN", [&] { record("cpu_seconds", "NaN"); }, "cannot be read"},
        {"a comma in the program", [&] { record("program_version", "\"lrpcity, forged\""); },
         "would not read back from the table"},
        {"a line break in the program", [&] { record("program_version", "\"lrpcity\\nforged\""); },
         "would not read back from the table"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.file("plans"));
        fs::remove_all(folder.file("ref"));
        fs::create_directories(folder.file("plans"));
        c.setUp();
        const SubmitResult result = submitPlans(request());
        ASSERT_EQ(result.outcomes.size(), 1u) << c.name;
        EXPECT_FALSE(result.outcomes[0].accepted) << c.name;
        EXPECT_NE(result.outcomes[0].text.find(c.why), std::string::npos)
            << c.name << ": " << result.outcomes[0].text;
        EXPECT_FALSE(fs::exists(folder.file("ref/best-known.csv"))) << c.name;
    }
}

// A folder with the library's file names holding other cities, its
// manifest rewritten to match them, and each city's own plan, cheaper than
// the table's best-known: the frozen manifest and the table's SHA-256 say
// these are not the library's instances, and nothing changes.
TEST_F(Submission, AForgedLibraryIsRefused) {
    give(first);
    give(second);
    ASSERT_EQ(submitPlans(request()).accepted(), 2);
    shiftTable(+100000000); // every best-known far above any plan
    const std::string table = readAll(folder.file("ref/best-known.csv"));
    const std::string storedPlan = readAll(folder.file("ref/plans/" + first + ".txt"));

    sets::SetRequest other;
    other.folder = folder.file("other");
    other.seeds = sets::SeedSequence::series(3, 4);
    other.durable = false;
    sets::buildSet(other);
    experiment::solveSet(
        test_support::solveRequest(folder.file("other"), folder.file("other-plans")));
    fs::create_directories(folder.file("forged"));
    fs::remove_all(folder.file("plans"));
    fs::create_directories(folder.file("plans"));
    std::string manifest = readAll(folder.file("lib/manifest.json"));
    const std::vector<sets::ManifestRow> rows = sets::readManifest(folder.file("other")).rows;
    const std::vector<sets::ManifestRow> names = sets::readManifest(folder.file("lib")).rows;
    for (std::size_t i = 0; i < 2; ++i) {
        fs::copy_file(folder.file("other/" + rows[i].file), folder.file("forged/" + names[i].file));
        for (const char* ext : {".txt", ".json"})
            fs::copy_file(folder.file("other-plans/" + sets::stemOf(rows[i].file) + ext),
                          folder.file("plans/" + sets::stemOf(names[i].file) + ext));
        manifest.replace(manifest.find(names[i].sha256), 64, rows[i].sha256);
    }
    folder.write("forged/manifest.json", manifest);

    SubmitRequest forged = request();
    forged.library = folder.file("forged");
    try {
        submitPlans(forged);
        ADD_FAILURE() << "a forged library was taken";
    } catch (const InputOutputError& error) {
        EXPECT_NE(std::string(error.what()).find("is not the library's instance of that name"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(readAll(folder.file("ref/best-known.csv")), table);
    EXPECT_EQ(readAll(folder.file("ref/plans/" + first + ".txt")), storedPlan);

    // The same files under a frozen manifest that lists them: the table's
    // own SHA-256 column still refuses them.
    fs::create_directories(folder.file("frozen"));
    fs::copy_file(folder.file("forged/manifest.json"), folder.file("frozen/manifest.json"));
    forged.frozen = folder.file("frozen");
    EXPECT_THROW(submitPlans(forged), InputOutputError);
    EXPECT_EQ(readAll(folder.file("ref/best-known.csv")), table);
}

TEST_F(Submission, ALinkedPlanIsRefusedAndAFailedWriteChangesNoFile) {
    fs::create_symlink(folder.file("solved/" + first + ".txt"),
                       folder.file("plans/" + first + ".txt"));
    EXPECT_THROW(submitPlans(request()), InputOutputError);
    fs::remove(folder.file("plans/" + first + ".txt"));

    // The table's place taken by a folder: the plan files are not written
    // either.
    give(first);
    fs::create_directories(folder.file("ref/best-known.csv"));
    EXPECT_THROW(submitPlans(request()), InputOutputError);
    EXPECT_FALSE(fs::exists(folder.file("ref/plans/" + first + ".txt")));
    fs::remove(folder.file("ref/best-known.csv"));

    // A link planted where a plan file goes is refused, never written
    // through: the file it leads to stays as it was, and so does the table.
    ASSERT_EQ(submitPlans(request()).accepted(), 1);
    shiftTable(+1000);
    const std::string table = readAll(folder.file("ref/best-known.csv"));
    folder.write("victim.txt", "keep me\n");
    fs::remove(folder.file("ref/plans/" + first + ".txt"));
    fs::create_symlink(folder.file("victim.txt"), folder.file("ref/plans/" + first + ".txt"));
    EXPECT_THROW(submitPlans(request()), InputOutputError);
    EXPECT_EQ(readAll(folder.file("victim.txt")), "keep me\n");
    EXPECT_EQ(readAll(folder.file("ref/best-known.csv")), table);
    // Refused whole: nothing is left pending for a later run to finish.
    EXPECT_FALSE(fs::exists(folder.file("ref/best-known.csv.pending")));
}

} // namespace
} // namespace lrp::reference
