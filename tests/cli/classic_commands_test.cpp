// Classic location-routing benchmark files through the commands: read by
// content, solved, checked, listed, held against published values, and
// refused by name where a command takes cities only.
#include "cli/cli_runner.hpp"
#include "sets/set_files.hpp"

#include <gtest/gtest.h>

namespace lrp {

using test_support::Outcome;
using test_support::runCli;
using test_support::ScratchFolder;

namespace {

// The hand-solved file of tests/source/hand_example.hpp: optimum 8800.00,
// routes 1 3 4 1 and 1 5 1 from depot 1.
const std::string kHand = "3\r\n2\r\n0 0\r\n20 0\r\n0 4\r\n3 4\r\n3 0\r\n6\r\n100 100\r\n"
                          "3 3 3\r\n5000 1000\r\n1000\r\n0\r\n";
// Nodes are numbered depots first: 1 and 2 are depots, 3 to 5 customers. A route's node count
// includes the depot at both ends, so "1 3 4 1" is 4. Demands of 3 against a vehicle capacity of 6
// put at most two customers on a route, so two routes are needed.
const std::string kBestPlan = "2\r\nRoute 1\r\n4\r\n1 3 4 1\r\nRoute 2\r\n3\r\n1 5 1\r\n";

} // namespace

TEST(ClassicCommands, SolveReachesTheHandOptimumAndEvaluateAgrees) {
    ScratchFolder folder;
    folder.write("hand.dat", kHand);
    const Outcome solved =
        runCli(folder, "solve", "hand.dat -o plan --json plan.json --iterations 50");
    ASSERT_EQ(solved.status, 0) << solved.err;
    // Route 1 3 4 1 is 4 + 3 + 5 = 12 long and route 1 5 1 is 3 + 3 = 6; the sum of 18 is reported
    // as 1800.00, a factor of 100. With 5000 for opening depot 1 and two vehicles at 1000 that
    // makes 8800.00.
    EXPECT_NE(solved.out.find("cost 8800.00 = opening 5000.00 + vehicles 2000.00 (2 routes) + "
                              "length 1800.00"),
              std::string::npos)
        << solved.out;
    EXPECT_EQ(solved.err, ""); // no note of assumed sliders: the file has none
    // One solve leaves both files: -o plan yields plan.txt and --json names the other. Evaluate
    // has to read either form and reach the same cost.
    for (const char* plan : {"plan.txt", "plan.json"}) {
        const Outcome judged = runCli(folder, "evaluate", std::string("hand.dat ") + plan);
        EXPECT_EQ(judged.status, 0) << plan << judged.err;
        EXPECT_NE(judged.out.find("cost 8800.00"), std::string::npos) << plan << judged.out;
    }
    folder.write("best.txt", kBestPlan);
    EXPECT_EQ(runCli(folder, "evaluate", "hand.dat best.txt").status, 0);
    // Through depot 2's node on the way: refused, although every leg is an arc.
    folder.write("via.txt", "2\r\nRoute 1\r\n5\r\n1 3 2 4 1\r\nRoute 2\r\n3\r\n1 5 1\r\n");
    const Outcome via = runCli(folder, "evaluate", "hand.dat via.txt");
    // Status 3 marks a plan that was read but judged not feasible, as opposed to 1 for a file that
    // is refused.
    EXPECT_EQ(via.status, 3);
    EXPECT_NE(via.out.find("node 2 is no customer"), std::string::npos) << via.out;
}

TEST(ClassicCommands, FormatIsToldByContentOrForced) {
    ScratchFolder folder;
    folder.write("hand.dat", kHand);
    const Outcome info = runCli(folder, "info", "hand.dat");
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("hand.dat"), std::string::npos);
    EXPECT_NE(info.out.find("integer"), std::string::npos) << info.out;
    // Forced the other way, each reader refuses the file by its own terms.
    const Outcome asCity = runCli(folder, "evaluate", "hand.dat --format city x.txt");
    EXPECT_EQ(asCity.status, 1);
    // The number stands where a classic file gives its count of customers (the 3 that opens
    // kHand), so the forced reader must stop there and name that field.
    folder.write("city-like.dat", "123456790\r\n");
    const Outcome asClassic =
        runCli(folder, "solve", "city-like.dat --format classic -o p --iterations 1");
    EXPECT_EQ(asClassic.status, 1);
    EXPECT_NE(asClassic.err.find("city-like.dat:"), std::string::npos) << asClassic.err;
    EXPECT_NE(asClassic.err.find("number of customers"), std::string::npos) << asClassic.err;
}

TEST(ClassicCommands, RefusalsNameTheFileLineAndWhatWasExpected) {
    ScratchFolder folder;
    folder.write("short.dat", "3\n2\n0 0\n20 0\n0 4\n3 4\n6\n100 100\n3 3 3\n5000 1000\n1000\n0\n");
    const struct {
        const char* subcommand;
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"solve", "short.dat -o p --iterations 1", 1,
         "short.dat:7: expected the coordinates of customer 3"},
        {"evaluate", "short.dat p.txt", 1, "short.dat:7:"},
        {"info", "short.dat", 1, "short.dat:7:"},
        {"render", "short.dat --style paper -o x.svg", 1, "short.dat:7:"},
        {"export", "short.dat --to json -o x.json", 1, "a classic benchmark file"},
        {"solve", "short.dat -o p --sliders 1,1,1,1,1,1,1,1", 2, "--sliders"},
    };
    for (const auto& c : cases) {
        const Outcome run = runCli(folder, c.subcommand, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.subcommand << ' ' << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.subcommand << ' ' << run.err;
        // The cases share the folder, so a plan written by a refused solve would show up here and
        // in the later cases too.
        EXPECT_FALSE(std::filesystem::exists(folder.file("p.txt"))) << c.subcommand;
    }
}

TEST(ClassicCommands, PublishedValuesGiveEachPlanItsGapAndMarkProvenOptima) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.file("set"));
    std::filesystem::create_directories(folder.file("plans"));
    folder.write("set/hand.dat", kHand);
    // Same bytes as hand.dat, so one digest serves both rows; only the plans and the published
    // values differ.
    folder.write("set/other.dat", kHand);
    folder.write("plans/hand.txt", kBestPlan);
    folder.write("plans/other.txt", "1\r\nRoute 1\r\n5\r\n2 3 4 5 2\r\n"); // over the capacity
    const std::string sha = sets::digestFile(folder.file("set/hand.dat"), 0).sha256;
    // third.dat has neither a file in set nor a plan in plans. It must still get its row, as "no
    // plan", and it is one of the 2 not feasible in the summary; other.dat is the second.
    folder.write("values.csv", "# A made-up citation\ninstance,customers,depots,best_known,"
                               "proven_optimal,sha256\nhand.dat,3,2,8800,yes," +
                                   sha + "\nother.dat,3,2,8000,," + sha + "\nthird.dat,3,2,1,," +
                                   sha + "\n");
    const Outcome md =
        runCli(folder, "reference", "published set plans --values values.csv --table md");
    EXPECT_EQ(md.status, 3) << md.err; // two plans are not feasible
    EXPECT_NE(md.out.find("| hand.dat | 8800.00 | 8800.00 | yes | 0.00 | optimal |"),
              std::string::npos)
        << md.out;
    EXPECT_NE(md.out.find("infeasible"), std::string::npos) << md.out;
    EXPECT_NE(md.out.find("no plan"), std::string::npos) << md.out;
    EXPECT_NE(md.out.find("3 instances: 1 reached, 0 above, 0 below, 2 not feasible"),
              std::string::npos)
        << md.out;
    // A plan cheaper than a proven optimum says the costs are read another way.
    folder.write("low.csv", "instance,customers,depots,best_known,proven_optimal,sha256\n"
                            "hand.dat,3,2,8900,yes," +
                                sha + "\n");
    const Outcome low = runCli(folder, "reference", "published set plans --values low.csv");
    EXPECT_NE(low.out.find("below a proven optimum"), std::string::npos) << low.out;
    // The gap is relative to the published value: (8800 - 8900) / 8900 is -1.12 percent.
    EXPECT_NE(low.out.find("-1.12"), std::string::npos) << low.out;
    const Outcome tex =
        runCli(folder, "reference", "published set plans --values low.csv --table tex");
    // The literal stands for two backslashes, the row end of a LaTeX table.
    EXPECT_NE(tex.out.find("\\\\"), std::string::npos) << tex.out;
    // Another file under a published name is not held against its value.
    folder.write("set/hand.dat", kHand + "\n");
    // The added newline changes the file's digest while low.csv still carries the old one. The
    // match must rest on the digest and not on the name alone, or the plan would be held against
    // 8900 again.
    const Outcome renamed = runCli(folder, "reference", "published set plans --values low.csv");
    EXPECT_EQ(renamed.status, 3);
    EXPECT_NE(renamed.out.find("not the published file"), std::string::npos) << renamed.out;
}

} // namespace lrp
