// The reference library as stored: every best-known plan, in both of its
// forms, is feasible by the checker on the instance its frozen manifest row
// rebuilds and costs what the table says, to the cent; every bound is at
// most its best-known cost; no plan file stands without its row. No solving.
#include "evaluate/evaluation.hpp"
#include "evaluate/solution_reading.hpp"
#include "experiment/reference_library.hpp"
#include "experiment/results_file.hpp"
#include "experiment/results_merge.hpp"
#include "files/instance_loader.hpp"
#include "files/scratch_folder.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "reference/best_known.hpp"
#include "reference/comparison.hpp"
#include "reference/library_table.hpp"
#include "reference/submission.hpp"
#include "sets/manifest.hpp"
#include "test_paths.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace lrp::reference {
namespace {

namespace fs = std::filesystem;

const std::string kReference = test_support::referenceFolder();

TEST(ReferenceLibrary, EveryBestKnownPlanCostsWhatTheTableSays) {
    const sets::Manifest manifest = sets::readManifest(kReference + "/library");
    std::map<std::string, const sets::ManifestRow*> rowOf;
    for (const sets::ManifestRow& row : manifest.rows)
        rowOf[row.file] = &row;
    const std::vector<BestKnownRow> table = readBestKnown(kReference + "/best-known.csv");
    ASSERT_FALSE(table.empty());

    std::set<std::string> expectedFiles;
    for (const BestKnownRow& known : table) {
        SCOPED_TRACE(known.instance);
        const auto listed = rowOf.find(known.instance);
        ASSERT_NE(listed, rowOf.end()) << "not in the library's manifest";
        EXPECT_EQ(known.sha256, listed->second->sha256);
        const LoadedInstance city = rebuildInstance(listed->second->seed, listed->second->sliders);
        const problem::Problem problem = problem::buildProblem(*city.store);
        problem::ShortestPaths paths(problem);
        for (const std::string& name :
             {planTextName(known.instance), planJsonName(known.instance)}) {
            SCOPED_TRACE(name);
            // A plan beyond the route text's limits is kept as JSON alone.
            if (name.ends_with(".txt") && known.routes > 50 &&
                !fs::exists(kReference + "/plans/" + name))
                continue;
            expectedFiles.insert(name);
            evaluate::ReadSolution read = evaluate::readSolution(kReference + "/plans/" + name);
            const evaluate::Evaluation evaluation =
                evaluate::evaluateSolution(problem, paths, read.solution, std::move(read.findings));
            EXPECT_TRUE(evaluation.feasible());
            EXPECT_EQ(evaluation.cost.total(), known.cost);
            EXPECT_EQ(evaluation.cost.openingCost, known.openingCost);
            EXPECT_EQ(evaluation.cost.vehicleCost, known.vehicleCost);
            EXPECT_EQ(evaluation.cost.length, known.length);
            EXPECT_EQ(static_cast<int64_t>(read.solution.routes.size()), known.routes);
        }
        ASSERT_TRUE(known.lowerBound.has_value()) << "every row has its bound";
        EXPECT_LE(*known.lowerBound, known.cost);
    }
    std::set<std::string> stored;
    for (const auto& entry : fs::directory_iterator(kReference + "/plans"))
        stored.insert(entry.path().filename().string());
    EXPECT_EQ(stored, expectedFiles);
}

// docs/reference-sets.md shows the table as `reference table --table md`
// prints it: the page cannot fall behind the table.
TEST(ReferenceLibrary, TheDocsShowTheTableAsItStands) {
    std::ifstream in(test_support::referenceFolder() + "/../docs/reference-sets.md");
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    const std::string begin = "<!-- reference table begins -->\n";
    const std::string end = "<!-- reference table ends -->";
    const std::size_t from = text.find(begin), to = text.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string shown = text.substr(from + begin.size(), to - from - begin.size());
    std::vector<std::string> library;
    for (const sets::ManifestRow& row : sets::readManifest(kReference + "/library").rows)
        library.push_back(row.file);
    EXPECT_EQ(shown,
              formatLibraryTable(readBestKnown(kReference + "/best-known.csv"), "md", library))
        << "rebuild it: build/lrpcity-cli reference table --table md, between the markers";
}

// Results name the reference library only when their rows are its
// instances, all of them and no other, each file with its frozen SHA-256;
// the name survives both results files and a merge of a run's parts, and a
// reader refuses a table that claims a library its rows are not.
TEST(ReferenceLibrary, ResultsNameTheLibraryTheyScore) {
    using experiment::ResultRow;
    using experiment::ResultsKind;
    const auto rowsOf = [](const std::string& manifest, ResultsKind kind) {
        std::vector<ResultRow> rows;
        for (const sets::ManifestRow& listed : sets::readManifest(manifest).rows) {
            ResultRow row(kind);
            row.set("file", listed.file);
            row.set("sha256", listed.sha256);
            row.set("status", std::string(kind == ResultsKind::Solve ? "no_plan" : "missing"));
            row.set("feasible", false);
            rows.push_back(std::move(row));
        }
        return rows;
    };
    const std::vector<ResultRow> full = rowsOf(kReference + "/library", ResultsKind::Solve);
    const std::vector<ResultRow> quick = rowsOf(kReference + "/quick", ResultsKind::Evaluate);
    ASSERT_EQ(full.size(), 61u);
    ASSERT_EQ(quick.size(), 12u);

    const auto libraryOf = [](std::vector<ResultRow> rows) {
        experiment::markLibrary(rows);
        return rows.back().text("library");
    };
    std::vector<ResultRow> reversed(full.rbegin(), full.rend());
    std::vector<ResultRow> oneFileEdited = full;
    oneFileEdited[5].set("sha256", std::string(64, '0'));
    std::vector<ResultRow> oneLess(full.begin(), full.end() - 1);
    std::vector<ResultRow> oneMore = quick;
    oneMore.push_back(rowsOf(kReference + "/library", ResultsKind::Evaluate)[2]); // default-s3
    std::vector<ResultRow> oneUnread = quick;
    oneUnread[0].set("sha256", experiment::Cell{});
    const struct {
        const char* name;
        std::vector<ResultRow> rows;
        const char* library;
    } cases[] = {
        {"the library", full, "lrpcity-ref 1"},
        {"in any order", reversed, "lrpcity-ref 1"},
        {"the quick subset", quick, "lrpcity-ref 1 quick"},
        {"a file not the frozen one", oneFileEdited, ""},
        {"one instance less", oneLess, ""},
        {"one instance more", oneMore, ""},
        {"an instance not read", oneUnread, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(libraryOf(c.rows), c.library) << c.name;
    // reference compare names it in its summary.
    const std::string compared = formatComparison(compareWithBestKnown(quick, {}), "text");
    EXPECT_NE(compared.find("\n12 instances of lrpcity-ref 1 quick: 0 new best-known"),
              std::string::npos)
        << compared;

    // Both files carry the name on every row and read back as written.
    test_support::ScratchFolder folder;
    std::vector<ResultRow> named = quick;
    experiment::markLibrary(named);
    const experiment::Results results{ResultsKind::Evaluate, "v", "c", {}, {}, named};
    experiment::writeResults(results, folder.path().string());
    EXPECT_EQ(experiment::readResults(folder.file("results.json")).rows, named);
    const std::string csv = test_support::readAll(folder.file("results.csv"));
    EXPECT_NE(csv.find(",lrpcity-ref 1 quick\n"), std::string::npos) << csv;
    EXPECT_EQ(experiment::readResults(folder.file("results.csv")).rows, named);

    // Results written before the column read with it empty.
    std::string old;
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        const std::string line = csv.substr(start, end - start);
        old += line.substr(0, line.rfind(',')) + "\n";
        start = end + 1;
    }
    folder.write("old.csv", old);
    EXPECT_EQ(experiment::readResults(folder.file("old.csv")).rows, quick);

    // A run's parts are not the library; merged, they are.
    std::vector<ResultRow> firstHalf(full.begin(), full.begin() + 30);
    std::vector<ResultRow> secondHalf(full.begin() + 30, full.end());
    experiment::markLibrary(firstHalf);
    experiment::markLibrary(secondHalf);
    EXPECT_EQ(firstHalf[0].text("library"), "");
    fs::create_directories(folder.file("a"));
    fs::create_directories(folder.file("b"));
    experiment::writeResults({ResultsKind::Solve, "v", "c", {}, {}, firstHalf}, folder.file("a"));
    experiment::writeResults({ResultsKind::Solve, "v", "c", {}, {}, secondHalf}, folder.file("b"));
    const experiment::Results merged =
        experiment::mergeResults({folder.file("a"), folder.file("b")}, "v", "c");
    ASSERT_EQ(merged.rows.size(), 61u);
    for (const ResultRow& row : merged.rows)
        EXPECT_EQ(row.text("library"), "lrpcity-ref 1") << row.text("file");

    // A name the rows do not bear out is refused, naming the row.
    const auto refusal = [&](std::vector<ResultRow> rows) -> std::string {
        try {
            experiment::parseRowsCsv(experiment::formatRowsCsv(rows[0].kind(), rows), "r.csv");
        } catch (const InputOutputError& error) {
            return placedEnglishText(error);
        }
        return "accepted";
    };
    std::vector<ResultRow> claimed = oneLess;
    for (ResultRow& row : claimed)
        row.set("library", std::string("lrpcity-ref 1"));
    EXPECT_EQ(refusal(claimed), "r.csv:2: \"library\" is \"lrpcity-ref 1\" but the table's "
                                "instances are not a reference library's");
    std::vector<ResultRow> wrongName = named;
    for (ResultRow& row : wrongName)
        row.set("library", std::string("lrpcity-ref 1"));
    EXPECT_EQ(refusal(wrongName), "r.csv:2: \"library\" is \"lrpcity-ref 1\" but the table's "
                                  "instances are those of \"lrpcity-ref 1 quick\"");
    std::vector<ResultRow> mixed = named;
    mixed[3].set("library", experiment::Cell{});
    EXPECT_EQ(refusal(mixed),
              "r.csv:5: \"library\" is \"\" but the first row's is \"lrpcity-ref 1 quick\"; a "
              "table scores one set");
}

} // namespace
} // namespace lrp::reference
