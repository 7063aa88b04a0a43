// The reference library as stored: every best-known plan, in both of its
// forms, is feasible by the checker on the instance its frozen manifest row
// rebuilds and costs what the table says, to the cent; every bound is at
// most its best-known cost; no plan file stands without its row. No solving.
#include "evaluate/evaluation.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "problem/shortest_paths.hpp"
#include "reference/best_known.hpp"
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

} // namespace
} // namespace lrp::reference
