// lrpcity-cli solve as a script runs it: what it writes, what it prints and
// how it exits for bad arguments and plans that cannot exist.
#include "cli/cli_runner.hpp"
#include "files/failing_disk.hpp"
#include "files/overlay_files.hpp"
#include "model/overlay_tables.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace lrp {

using test_support::Outcome;
using test_support::ScratchFolder;

namespace {

// The first instance of the series: 6 depots, depot 1 holds 845 of 8684.
void writeFirstInstance(const ScratchFolder& folder) {
    // A failed ASSERT returns from this helper only, not from the test that called it: the test
    // then goes on without city.dat and fails further down as well.
    ASSERT_EQ(test_support::runCli(folder, "generate", "--seed 123456790 -o city.dat").status, 0);
}

Outcome runSolve(const ScratchFolder& folder, const std::string& arguments) {
    return test_support::runCli(folder, "solve", arguments);
}

} // namespace

// One run writes both forms, and each is read back another way: the JSON by evaluate, the route
// text by the reader that fills SolutionTables.
TEST(SolveCommand, WritesRoutesTheWindowReadsAndTheCheckerAccepts) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    const Outcome run = runSolve(folder, "city.dat -o plan --json plan.json --iterations 5");
    ASSERT_EQ(run.status, 0) << run.err;
    // The inner find gives the first newline and the outer one starts just after it, so the cut
    // falls at the second: "plan.txt" ends at index 8, the search resumes at 9, and the first two
    // lines are compared.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n", run.out.find('\n') + 1)),
              "plan.txt\nplan.json (with the run record)");
    const Outcome judged = test_support::runCli(folder, "evaluate", "city.dat plan.json");
    EXPECT_EQ(judged.status, 0) << judged.out;
    EXPECT_NE(run.out.find("cost "), std::string::npos);
    EXPECT_NE(run.out.find("lower bound "), std::string::npos);
    auto tables = std::make_unique<SolutionTables>();
    ReadSolutionFile(*tables, folder.file("plan.txt"));
    // Without at least one route the loop below would check nothing and pass.
    ASSERT_GE(tables->NbRoutes, 1);
    // Routes and their stops are numbered from 1, so the last stop is at index RouteLen[r], not
    // one before it. Each route must end on the node it starts from.
    for (int r = 1; r <= tables->NbRoutes; ++r)
        EXPECT_EQ(tables->Route[r][1], tables->Route[r][tables->RouteLen[r]]);
}

TEST(SolveCommand, RefusesBadArgumentsBeforeWritingAnything) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    // The second field is text that standard error must contain: often just the option, and a
    // longer piece where the reason for the refusal matters too.
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"city.dat -o plan --depots 1,x", "--depots"},
        {"city.dat -o plan --depots 0", "--depots"},
        {"city.dat -o plan --depots 1,7", "--depots"}, // the instance has 6
        {"city.dat -o plan --time-limit 0", "--time-limit"},
        // NaN passes every comparison: the search would run for ever.
        {"city.dat -o plan --time-limit nan", "--time-limit"},
        {"city.dat -o plan --time-limit inf", "--time-limit"},
        {"city.dat -o plan --time-limit -inf", "--time-limit"},
        {"city.dat -o ''", "--output"},
        {"city.dat -o plan --json ''", "--json"},
        // Two outputs naming one file: one of the forms would be lost.
        {"city.dat -o same.txt --json same.txt", "--json: 'same.txt' is the file --output writes"},
        {"city.dat -o plan --json ./plan.txt", "--json"}, // -o plan writes plan.txt
        {"city.dat -o plan --json link.json", "--json"},  // a link to plan.txt
        {"city.dat -o plan --json city.dat", "--json: 'city.dat' is the instance file"},
        {"city.dat -o plan --cpu-time-limit nan", "--cpu-time-limit"},
        {"city.dat -o plan --cpu-time-limit inf", "--cpu-time-limit"},
        {"city.dat -o plan --cpu-time-limit -inf", "--cpu-time-limit"},
        {"city.dat -o plan --cpu-time-limit 0.0009", "--cpu-time-limit"},
        {"city.dat -o plan --cpu-time-limit 86400.5", "--cpu-time-limit"},
        {"city.dat -o plan --cpu-time-limit 2s", "--cpu-time-limit"},
        {"city.dat -o plan --param nonsense=1", "valid names: neighbours, acceptance"},
        {"city.dat -o plan --param acceptance", "--param"},
        {"city.dat -o plan --param acceptance=1.5", "--param: acceptance"},
        {"city.dat --iterations 5", "--output"}, // neither -o nor --json
        {"city.dat -o plan --iterations -3", "--iterations"},
        {"city.dat -o plan --sliders 10,10", "--sliders"},
    };
    folder.write("plan.txt", "old plan");
    // The target is relative and is resolved from the link's own folder, so link.json leads to the
    // plan.txt beside it, the same file that -o plan writes.
    std::filesystem::create_symlink("plan.txt", folder.file("link.json"));
    // All cases share one folder, which works only because each must leave it as it was; the
    // checks on the listing and the old plan confirm that before the next case starts.
    for (const auto& c : cases) {
        // With --force: the old plan stays because the arguments are refused.
        const Outcome run = runSolve(folder, std::string(c.arguments) + " --force");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(folder.listing(), "city.dat;link.json;plan.txt;") << c.arguments;
        EXPECT_EQ(test_support::readAll(folder.file("plan.txt")), "old plan") << c.arguments;
    }
}

// The two forms of a plan agree: when one cannot be written, neither is.
TEST(SolveCommand, BothFormsOrNeither) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    folder.write("plan.txt", "old text");
    folder.write("plan.json", "old json");
    Outcome run;
    {
        // The limit holds for this block alone: city.dat is generated before it and the files are
        // read back after it. That is why run is declared outside.
        test_support::FileSizeLimit roomForTheTextOnly(4000); // the JSON is the larger
        // --force is needed because both files exist already; without it the run could be refused
        // for that reason before the size limit came into play.
        run = runSolve(folder, "city.dat -o plan --json plan.json --iterations 5 --force");
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lrpcity-cli solve: plan.json: the file would exceed the largest size "
                       "allowed; nothing written\n");
    EXPECT_EQ(test_support::readAll(folder.file("plan.txt")), "old text");
    EXPECT_EQ(test_support::readAll(folder.file("plan.json")), "old json");
    // The listing also shows that no temporary or half-written file stays behind.
    EXPECT_EQ(folder.listing(), "city.dat;plan.json;plan.txt;");
}

TEST(SolveCommand, StopsAtACpuTimeLimitGivenAlone) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    // 0.001 is accepted here while 0.0009 is refused above, so this is close to the shortest limit
    // there is. Even then the run must end with a plan and its cost.
    const Outcome run = runSolve(folder, "city.dat -o plan --cpu-time-limit 0.001");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("cost "), std::string::npos) << run.out;
}

TEST(SolveCommand, WritesJsonAloneWhenNoRouteTextIsAsked) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    const Outcome run = runSolve(folder, "city.dat --json plan.json --iterations 5");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "plan.json (with the run record)");
    // No plan.txt appears: the route text is written only when -o asks for it.
    EXPECT_EQ(folder.listing(), "city.dat;plan.json;");
    EXPECT_EQ(test_support::runCli(folder, "evaluate", "city.dat plan.json").status, 0);
}

TEST(SolveCommand, PrintsEachMoveOperatorsCountersOnRequest) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    const Outcome run = runSolve(folder, "city.dat -o plan --iterations 5 --stats");
    ASSERT_EQ(run.status, 0) << run.err;
    // The newline before each name ties it to the start of a line and the space after it ends the
    // name, so a longer name or a mention in mid-line does not count. The first entry is the
    // table's heading.
    for (const char* line : {"\noperator ", "\nrelocate ", "\ndepot_change "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

TEST(SolveCommand, SaysSoAndWritesNothingWhenNoPlanFits) {
    ScratchFolder folder;
    writeFirstInstance(folder);
    // Depots 1 and 2 both exist in this instance, so the argument is valid and the failure comes
    // from the search: status 1, not the 2 of a refused argument.
    const Outcome run =
        runSolve(folder, "city.dat -o plan --json plan.json --depots 1,2 --iterations 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("city.dat: no feasible solution"), std::string::npos) << run.err;
    EXPECT_EQ(folder.listing(), "city.dat;");
}

TEST(SolveCommand, ReportsAMissingInstanceFileByName) {
    ScratchFolder folder;
    // The folder starts empty, since no instance is generated here, and the empty listing at the
    // end shows that the failed run created no plan.txt.
    const Outcome run = runSolve(folder, "absent.dat -o plan --iterations 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("absent.dat"), std::string::npos) << run.err;
    EXPECT_EQ(folder.listing(), "");
}

} // namespace lrp
