// Scoring a folder of solutions against a set: another solver's route text
// (no header hints) is scored like ours; missing, infeasible and unreadable
// solutions each say so; a JSON solution made for another instance is
// warned about.
#include "experiment/set_evaluate.hpp"
#include "experiment/set_fixture.hpp"
#include "experiment/set_listing.hpp"
#include "experiment/set_solve.hpp"
#include "sets/library_digest.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace lrp::experiment {

using test_support::readAll;
using test_support::ScratchFolder;

namespace fs = std::filesystem;

namespace {

SetEvaluateRequest evaluateRequest(const std::string& set, const std::string& solutions) {
    SetEvaluateRequest request;
    request.setFolder = set;
    request.solutionsFolder = solutions;
    request.jobs = 2;
    return request;
}

// The route text as a solver that knows nothing of header hints writes it.
std::string withoutHeaders(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start) + 1;
        const std::string line = text.substr(start, end - start);
        out += line.rfind("Route ", 0) == 0 ? "\r\n" : line;
        start = end;
    }
    return out;
}

// The text without its last route (its tasks then go unserved).
std::string withoutLastRoute(const std::string& text) {
    const std::size_t last = text.rfind("Route ");
    const std::size_t count = text.find('\n');
    const int routes = std::stoi(text.substr(0, count));
    return std::to_string(routes - 1) + "\r\n" + text.substr(count + 1, last - count - 1);
}

} // namespace

TEST(SetEvaluate, ScoresAnotherSolversRouteTextLikeTheSolverDoes) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 4);
    const SetSolveResult solved =
        solveSet(test_support::solveRequest(folder.file("set"), folder.file("plans")));
    fs::create_directory(folder.file("other"));
    for (const ResultRow& row : solved.results.rows) {
        const std::string stem = sets::stemOf(row.text("file"));
        folder.write("other/" + stem + ".txt",
                     withoutHeaders(readAll(folder.file("plans/" + stem + ".txt"))));
    }
    const SetEvaluateResult scored =
        evaluateSet(evaluateRequest(folder.file("set"), folder.file("other")));
    EXPECT_TRUE(scored.warnings.empty());
    // Without the hints the checker chooses who serves a task node that
    // several routes pass, within capacity when it can: some plans fail.
    EXPECT_EQ(scored.feasible + scored.infeasible, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const ResultRow& mine = solved.results.rows[i];
        const ResultRow& theirs = scored.results.rows[i];
        EXPECT_EQ(theirs.text("solution"), sets::stemOf(mine.text("file")) + ".txt");
        EXPECT_EQ(theirs.text("findings").empty(), theirs.flag("feasible"))
            << theirs.text("findings");
        for (const char* column : {"file", "sha256", "nodes", "length", "routes", "lower_bound"})
            EXPECT_EQ(theirs.at(column), mine.at(column)) << column;
        if (theirs.flag("feasible")) {
            for (const char* column : {"cost", "gap_percent"})
                EXPECT_EQ(theirs.at(column), mine.at(column)) << column;
        }
    }
}

TEST(SetEvaluate, EachFaultySolutionSaysWhatIsWrong) {
    ScratchFolder folder;
    test_support::buildSeriesSet(folder.file("set"), 4);
    solveSet(test_support::solveRequest(folder.file("set"), folder.file("plans")));
    // 790: the JSON form alone, made for another seed; 791: missing;
    // 792: a route short (its JSON form, whole, beside it); 793: not a
    // solution.
    fs::remove(folder.file("plans/city-123456790.txt"));
    std::string json = readAll(folder.file("plans/city-123456790.json"));
    json.replace(json.find("\"seed\": 123456790"), 17, "\"seed\": 123456999");
    folder.write("plans/city-123456790.json", json);
    fs::remove(folder.file("plans/city-123456791.txt"));
    fs::remove(folder.file("plans/city-123456791.json"));
    folder.write("plans/city-123456792.txt",
                 withoutLastRoute(readAll(folder.file("plans/city-123456792.txt"))));
    folder.write("plans/city-123456793.txt", "two\r\n");

    const SetEvaluateResult scored =
        evaluateSet(evaluateRequest(folder.file("set"), folder.file("plans")));
    const auto& rows = scored.results.rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text("status"), "feasible");
    EXPECT_EQ(rows[0].text("solution"), "city-123456790.json");
    ASSERT_EQ(scored.warnings.size(), 2u);
    EXPECT_NE(scored.warnings[0].find("seed 123456999, not 123456790"), std::string::npos)
        << scored.warnings[0];
    EXPECT_EQ(scored.warnings[1], folder.file("plans/city-123456792.txt") +
                                      " and city-123456792.json hold different routes; "
                                      "city-123456792.txt is scored");
    EXPECT_EQ(rows[1].text("status"), "missing");
    EXPECT_FALSE(rows[1].flag("feasible"));
    // No plan, no bound computed for it; a plan read, even infeasible, has one.
    EXPECT_FALSE(rows[1].number("lower_bound").has_value());
    EXPECT_TRUE(rows[2].number("lower_bound").has_value());
    EXPECT_EQ(scored.boundsComputed, 2);
    EXPECT_EQ(rows[2].text("status"), "infeasible");
    EXPECT_EQ(rows[2].text("findings").rfind("task_unserved ", 0), 0u) << rows[2].text("findings");
    EXPECT_FALSE(rows[2].number("gap_percent").has_value());
    EXPECT_EQ(rows[3].text("status"), "unreadable");
    EXPECT_FALSE(rows[3].text("error").empty());
    EXPECT_EQ(scored.feasible, 1);
    EXPECT_EQ(scored.missing, 1);
    // The unreadable plan is counted as what the table calls it.
    EXPECT_EQ(scored.infeasible, 1);
    EXPECT_EQ(scored.unreadable, 1);
}

} // namespace lrp::experiment
