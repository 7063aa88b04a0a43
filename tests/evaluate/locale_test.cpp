// Numbers are read and written with "." whatever locale the process runs
// in: a Qt program or a Python session may well have taken the user's.
#include "evaluate/evaluation.hpp"
#include "evaluate/report.hpp"
#include "files/text_format.hpp"
#include "problem/tiny_city.hpp"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace lrp::evaluate {
namespace {

// The process in the French locale ("," as decimal mark) while it lives.
class FrenchLocale {
public:
    FrenchLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    }
    ~FrenchLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    FrenchLocale(const FrenchLocale&) = delete;
    FrenchLocale& operator=(const FrenchLocale&) = delete;
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

} // namespace

TEST(Locale, NumbersIgnoreTheProcessLocale) {
    const FrenchLocale french;
    if (!french.active())
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed (scripts/setup.sh test generates it)";
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0) << "the C library reads \",\" now";

    auto store = testing::tinyCity();
    store->Arcs[1].Longueur = 100.25; // 1 -> 2
    const problem::Problem problem = problem::buildProblem(*store);
    EXPECT_EQ(problem.arcs[0].length, 10025);
    EXPECT_EQ(formatReal2(1234.5), "1234.50");
    EXPECT_EQ(formatReal2(1e300).substr(0, 4), "1000");
    EXPECT_EQ(shortestReal(0.1), "0.1");

    problem::ShortestPaths paths(problem);
    const Evaluation e = evaluateSolution(
        problem, paths, {{{0, {1, 2, 1}, std::nullopt}, {0, {1, 2, 3, 5, 3, 4, 1}, std::nullopt}}});
    EXPECT_EQ(e.routes[0].length, 20025);
    const std::string json = formatEvaluationJson(problem, e);
    EXPECT_NE(json.find("200.25"), std::string::npos) << json;
    EXPECT_EQ(json.find("200,25"), std::string::npos) << json;
    EXPECT_NE(formatEvaluationText(problem, e).find("200.25"), std::string::npos);
}

} // namespace lrp::evaluate
