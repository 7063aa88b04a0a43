// The experiment as a researcher runs it from the shell: a set generated,
// solved, scored and tabled in four commands; outputs checked before any
// search; a run stopped by a signal that resumes.
#include "cli/cli_runner.hpp"
#include "experiment/recorded_solution.hpp"
#include "test_paths.hpp"

#include "solve/relaxation_bound.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lrp {

using test_support::Outcome;
using test_support::readAll;
using test_support::runCli;
using test_support::ScratchFolder;

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// In a forked child: `program` with `arguments`, run in `folder` with its
// output in stdout.log and stderr.log there; never returns.
[[noreturn]] void execInFolder(const ScratchFolder& folder, const std::string& program,
                               const std::vector<std::string>& arguments) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
    const int out = ::open("stdout.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open("stderr.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// The built program started in `folder` with its output in files; returns
// the pid.
pid_t startExecutable(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    const std::string program = test_support::buildFolder() + "/lrpcity-cli";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A job of its own, as a shell starts one: Ctrl-C reaches its whole group.
        ::setpgid(0, 0);
        execInFolder(folder, program, arguments);
    }
    return pid;
}

int exitStatusOf(pid_t pid) {
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
}

// Waits (at most a minute) until `path` exists.
bool appears(const std::string& path) {
    for (int i = 0; i < 6000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST(ExperimentCommands, TheLoopIsFourCommandsWithTheSameResultsWhateverTheJobs) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..4 -o set").status, 0);
    for (const char* jobs : {"1", "2"}) {
        const std::string plans = std::string("plans") + jobs;
        const Outcome solved =
            runCli(folder, "solve", "set -o " + plans + " --iterations 3 --jobs " + jobs);
        ASSERT_EQ(solved.status, 0) << solved.err;
        EXPECT_TRUE(contains(solved.err, "4 solved")) << solved.err;
        EXPECT_TRUE(contains(solved.out, "nodes  instances  feasible")) << solved.out;
        const Outcome scored = runCli(
            folder, "evaluate", "set " + plans + " --csv scores" + jobs + ".csv --jobs " + jobs);
        EXPECT_EQ(scored.status, 0) << scored.err;
        EXPECT_TRUE(contains(scored.err, "4 instances: 4 feasible, 0 infeasible, 0 missing"))
            << scored.err;
    }
    EXPECT_EQ(readAll(folder.file("scores1.csv")), readAll(folder.file("scores2.csv")));
    EXPECT_EQ(readAll(folder.file("plans1/city-3.txt")), readAll(folder.file("plans2/city-3.txt")));
    const Outcome same = runCli(folder, "results", "compare plans1 plans2/results.csv");
    EXPECT_EQ(same.status, 0) << same.out << same.err;
    const Outcome table =
        runCli(folder, "results", "table scores1.csv --table md --group-by depots");
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("| depots | instances | feasible | mean gap % | worst gap % |\n", 0),
              0u)
        << table.out;
    EXPECT_TRUE(contains(table.out, "| **all** | **4** | **4** |")) << table.out;

    // The rows of a part run elsewhere merge; a row that disagrees does not.
    ASSERT_EQ(runCli(folder, "solve", "set -o other --iterations 4").status, 0);
    const Outcome merged = runCli(folder, "results", "merge plans1 plans2 -o all");
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_TRUE(contains(merged.out, "(4 instances)")) << merged.out;
    const Outcome refused = runCli(folder, "results", "merge plans1 other -o mixed");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(contains(refused.err, "other settings")) << refused.err;
    EXPECT_EQ(runCli(folder, "results", "compare plans1 other").status, 1);
}

// A script tells a set run whose results list instances without a plan
// (exit 3) from a run that failed and wrote nothing (exit 1), by the status
// alone: the results an earlier run left say nothing.
TEST(ExperimentCommands, SolveOnASetTellsRowsWithoutAPlanFromAFailedRun) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o set").status, 0);
    folder.write("set/city-2.dat", "not a seed\n");
    const Outcome rows = runCli(folder, "solve", "set -o plans --iterations 2");
    EXPECT_EQ(rows.status, 3) << rows.err;
    EXPECT_TRUE(contains(rows.err, "1 solved, 1 without a plan")) << rows.err;
    const Outcome refused = runCli(folder, "solve", "set -o plans --iterations 3");
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_TRUE(contains(readAll(folder.file("plans/results.json")), "\"iterations\": 2"));
}

TEST(ExperimentCommands, OptionsOfTheOtherModeAreBadArguments) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o set").status, 0);
    ASSERT_EQ(runCli(folder, "generate", "--seed 1 -o city.dat").status, 0);
    const struct {
        const char* command;
        const char* arguments;
        const char* named;
    } cases[] = {
        {"solve", "city.dat -o plan --jobs 2", "--jobs"},
        {"evaluate", "city.dat plan.txt --force", "--force"},
        {"solve", "city.dat -o plan --table md", "--table"},
        {"solve", "set -o out --json out.json", "--json"},
        {"solve", "set -o out --table pdf", "--table"},
        {"solve", "set -o out --group-by size", "--group-by"},
        {"evaluate", "city.dat plan.txt --csv scores.csv", "--csv"},
        {"evaluate", "set out --json", "--json"},
        {"results", "table set --group-by nodes:0", "--group-by"},
    };
    for (const auto& c : cases) {
        const Outcome run = runCli(folder, c.command, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << ": " << run.err;
        EXPECT_TRUE(contains(run.err, c.named)) << c.arguments << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder.file("out"))) << c.arguments;
    }
}

// A search of a minute that ends at once: the output is refused before it.
TEST(ExperimentCommands, SolveChecksItsOutputsBeforeSearching) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seed 1 -o city.dat").status, 0);
    fs::create_directory(folder.file("folder.txt"));
    const struct {
        const char* arguments;
        const char* named;
    } cases[] = {
        {"-o missing/plan.txt", "missing/plan.txt"},
        {"-o plan.txt --json missing/plan.json", "missing/plan.json"},
        {"-o folder.txt", "folder.txt"},
        {"-o plan.txt --json /dev/full", "/dev/full"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const Outcome run =
            runCli(folder, "solve", std::string("city.dat --time-limit 60 ") + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_TRUE(contains(run.err, c.named)) << c.arguments << ": " << run.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
            << c.arguments << ": the search ran";
        EXPECT_EQ(folder.listing(), "city.dat;folder.txt;") << c.arguments;
    }
}

TEST(ExperimentCommands, EvaluateWarnsOfASolutionMadeForAnotherInstance) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seed 1 -o one.dat").status, 0);
    ASSERT_EQ(runCli(folder, "generate", "--seed 2 -o two.dat").status, 0);
    ASSERT_EQ(runCli(folder, "solve", "one.dat -o plan --json plan.json --iterations 2").status, 0);
    const experiment::SolutionHeading heading =
        experiment::readSolutionHeading(readAll(folder.file("plan.json")), "plan.json");
    ASSERT_TRUE(heading.instance && heading.run);
    EXPECT_EQ(heading.instance->file, "one.dat");
    EXPECT_EQ(heading.run->settings.iterations, 2);
    EXPECT_EQ(heading.run->effort.rounds, 2);

    EXPECT_FALSE(contains(runCli(folder, "evaluate", "one.dat plan.json").err, "warning"));
    const Outcome other = runCli(folder, "evaluate", "two.dat plan.json");
    EXPECT_TRUE(contains(other.err, "warning: plan.json: made for one.dat (seed 1, not 2 of "
                                    "two.dat)"))
        << other.err;
    // Drawn on the other city, the plan is told of the same way.
    const Outcome drawn = runCli(folder, "render", "two.dat --solution plan.json -o two.html");
    EXPECT_TRUE(contains(drawn.err, "lrpcity-cli render: warning: plan.json: made for one.dat "
                                    "(seed 1, not 2 of two.dat)"))
        << drawn.err;
    EXPECT_FALSE(contains(runCli(folder, "render", "one.dat --solution plan.json -o one.html").err,
                          "made for"));
}

// SIGTERM during a long search: the best plan so far is written, with a
// record that says the search was stopped.
TEST(ExperimentCommands, ASearchStoppedBySigtermWritesItsBestPlan) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seed 123456790 -o city.dat").status, 0);
    const pid_t pid = startExecutable(folder, {"solve", "city.dat", "-o", "plan.txt", "--json",
                                               "plan.json", "--time-limit", "600"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exitStatusOf(pid), 143);
    EXPECT_TRUE(contains(readAll(folder.file("stderr.log")),
                         "lrpcity-cli solve: stopped by SIGTERM: the best plan found so far is "
                         "written"))
        << readAll(folder.file("stderr.log"));
    const experiment::SolutionHeading heading =
        experiment::readSolutionHeading(readAll(folder.file("plan.json")), "plan.json");
    ASSERT_TRUE(heading.run.has_value());
    EXPECT_EQ(heading.run->effort.stoppedBy, "stop_request");
    EXPECT_TRUE(heading.run->result.feasible);
    EXPECT_EQ(runCli(folder, "evaluate", "city.dat plan.txt").status, 0);
}

// Ctrl-C from a terminal reaches the whole process group, the lower bound's
// child process too (the largest city's relaxation takes a second or more):
// the search still ends with its best plan written.
TEST(ExperimentCommands, CtrlCToTheWholeJobWritesTheBestPlan) {
    ScratchFolder folder;
    const std::string sliders = "--sliders 20,20,20,20,20,10,10,10";
    ASSERT_EQ(runCli(folder, "generate", "--seed 123456833 " + sliders + " -o city.dat").status, 0);
    const pid_t pid =
        startExecutable(folder, {"solve", "city.dat", "--sliders", "20,20,20,20,20,10,10,10", "-o",
                                 "plan.txt", "--time-limit", "600"});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ::kill(-pid, SIGINT);
    EXPECT_EQ(exitStatusOf(pid), 130) << readAll(folder.file("stderr.log"));
    EXPECT_EQ(runCli(folder, "evaluate", "city.dat plan.txt " + sliders).status, 0);
}

// SIGINT while a set is solved: the plans finished are kept, the instances
// being solved leave no file, no results are written; the same command
// then finishes the set.
TEST(ExperimentCommands, ASetRunStoppedBySigintResumes) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..6 -o set").status, 0);
    const std::vector<std::string> command = {"solve",        "set", "-o",     "plans",
                                              "--time-limit", "0.3", "--jobs", "1"};
    const pid_t pid = startExecutable(folder, command);
    ASSERT_TRUE(appears(folder.file("plans/city-1.json")));
    ::kill(pid, SIGINT);
    EXPECT_EQ(exitStatusOf(pid), 130) << readAll(folder.file("stderr.log"));
    EXPECT_TRUE(contains(readAll(folder.file("stderr.log")), "stopped by SIGINT"));
    EXPECT_FALSE(fs::exists(folder.file("plans/results.csv")));
    int plans = 0;
    for (const auto& entry : fs::directory_iterator(folder.file("plans"))) {
        const std::string name = entry.path().filename().string();
        ASSERT_NE(name.front(), '.') << name; // no temporary file
        if (name.ends_with(".json")) {
            ++plans;
            EXPECT_TRUE(
                fs::exists(folder.file("plans/" + name.substr(0, name.size() - 5) + ".txt")));
        }
    }
    EXPECT_LT(plans, 6);

    const Outcome resumed = runCli(folder, "solve", "set -o plans --time-limit 0.3 --jobs 1");
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_TRUE(contains(resumed.err, std::to_string(6 - plans) + " solved, " +
                                          std::to_string(plans) + " kept from an earlier run"))
        << resumed.err;
    EXPECT_TRUE(fs::exists(folder.file("plans/results.csv")));
}

// A file of a set made with other sliders needs no --sliders: its manifest
// says them. Given anyway and different, --sliders wins and is warned of.
// Under a limit on processes (ulimit -u) no worker thread can start: every
// command that works on a set says so in one line and does the work on its
// own thread.
TEST(ExperimentCommands, EverySetCommandSaysWhenItsThreadsCannotStart) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 -o set").status, 0);
    // The bounds go into a cache first: the relaxation's helper process could
    // not start under the limit either.
    ASSERT_EQ(runCli(folder, "solve", "set -o warm --iterations 1 --bound-cache cache").status, 0);
    // The set's manifest frozen beside the table, as the library's is.
    fs::create_directories(folder.file("ref/library"));
    fs::copy_file(folder.file("set/manifest.json"), folder.file("ref/library/manifest.json"));
    ASSERT_EQ(runCli(folder, "reference", "submit set warm --best-known ref/bk.csv").status, 0);
    // A user no one else runs as, so that only the program counts.
    const uid_t user = 61000 + static_cast<uid_t>(::getpid() % 500);
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0) << entry.path();
    ASSERT_EQ(::lchown(folder.path().c_str(), user, user), 0);

    const std::vector<std::string> commands[] = {
        {"generate", "--seeds", "3..4", "-o", "more", "--jobs", "3"},
        {"verify", "set", "--jobs", "3"},
        {"solve", "set", "-o", "plans", "--iterations", "1", "--bound-cache", "cache", "--jobs",
         "3"},
        {"evaluate", "set", "warm", "--bound-cache", "cache", "--jobs", "3"},
        // bound computes every bound it lists (the cache is only fed) and
        // reference bound every one it is asked for: without a relaxation,
        // whose helper could not start, the separate bounds.
        {"bound", "set", "--param", "bound_nodes=0", "--no-bound-cache", "--jobs", "3"},
        {"reference", "bound", "set", "--best-known", "ref/bk.csv", "--bound-nodes", "0", "--jobs",
         "3"},
    };
    const std::string program = test_support::buildFolder() + "/lrpcity-cli";
    for (const std::vector<std::string>& arguments : commands) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit limit{1, 1};
            if (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0 ||
                ::setrlimit(RLIMIT_NPROC, &limit) != 0)
                ::_exit(126);
            // LeakSanitizer checks from a thread of its own, which the limit
            // forbids (the sanitized build); this test is about the warning.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execInFolder(folder, program, arguments);
        }
        const int status = exitStatusOf(pid);
        const std::string err = readAll(folder.file("stderr.log"));
        const std::string name =
            arguments[0] == "reference" ? arguments[0] + " " + arguments[1] : arguments[0];
        EXPECT_EQ(status, 0) << name << ": " << err;
        EXPECT_TRUE(
            contains(err, "lrpcity-cli " + name + ": warning: no worker thread could start ("))
            << name << ": " << err;
    }
}

TEST(ExperimentCommands, EveryCommandTakesTheSlidersOfTheSetsManifest) {
    ScratchFolder folder;
    const std::string oneWayless = "10,10,10,10,0,10,10,10";
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..2 --sliders " + oneWayless + " -o set").status,
              0);
    ASSERT_EQ(
        runCli(folder, "solve", "set/city-1.dat -o set/city-1.txt --json plan.json --iterations 2")
            .status,
        0);
    const struct {
        const char* command;
        std::string arguments;
        const char* again; // what the second run adds: the first one's output is there
    } cases[] = {
        {"info", "set/city-1.dat set/city-2.dat", ""},
        {"render", "set/city-1.dat -o city.png", " --force"},
        {"export", "set/city-1.dat --to json -o city.json", " --force"},
        {"evaluate", "set/city-1.dat plan.json", ""},
        {"solve", "set/city-2.dat -o plan2.txt --iterations 1", " --force"},
    };
    for (const auto& c : cases) {
        const Outcome listed = runCli(folder, c.command, c.arguments);
        EXPECT_EQ(listed.status, 0) << c.command << ": " << listed.err;
        EXPECT_EQ(listed.err, "") << c.command;
        const Outcome forced =
            runCli(folder, c.command, c.arguments + " --sliders 10,10,10,10,10,10,10,10" + c.again);
        EXPECT_EQ(forced.status, 1) << c.command << ": " << forced.err;
        EXPECT_TRUE(contains(forced.err, "warning: set/city-")) << c.command << ": " << forced.err;
        EXPECT_TRUE(contains(forced.err, "differ from set/manifest.json, which lists it with " +
                                             oneWayless + "; --sliders used"))
            << forced.err;
    }
    const Outcome json = runCli(folder, "info", "set/city-1.dat --json");
    EXPECT_TRUE(contains(json.out, "\"sliders\":[10,10,10,10,0,10,10,10]")) << json.out;
}

} // namespace lrp

namespace lrp {

namespace {

// The "all" row of a table in Markdown, up to its worst gap.
std::string gapsOfAll(const std::string& table) {
    const std::size_t at = table.find("| **all** |");
    if (at == std::string::npos) return "no all row in:\n" + table;
    std::size_t end = at;
    for (int bar = 0; bar < 5 && end != std::string::npos; ++bar)
        end = table.find('|', end + 1);
    return table.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

// evaluate computes the bound solve reported when given the same bound
// parameter: the gaps of both tables agree, with the relaxation and without.
TEST(ExperimentCommands, EvaluateGivesTheBoundSolveGaveWithTheSameBoundNodes) {
    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..3 -o set").status, 0);
    for (const std::string nodes : {"0", "2000"}) {
        SCOPED_TRACE("bound_nodes=" + nodes);
        const std::string param = " --param bound_nodes=" + nodes;
        const Outcome solved =
            runCli(folder, "solve", "set -o plans" + nodes + " --iterations 3 --table md" + param);
        ASSERT_EQ(solved.status, 0) << solved.err;
        const Outcome scored =
            runCli(folder, "evaluate", "set plans" + nodes + " --table md" + param);
        ASSERT_EQ(scored.status, 0) << scored.err;
        EXPECT_EQ(gapsOfAll(scored.out), gapsOfAll(solved.out));
    }
    const Outcome other = runCli(folder, "evaluate", "set plans0 --param acceptance=0.1");
    EXPECT_EQ(other.status, 2);
    EXPECT_TRUE(contains(other.err, "only bound_nodes")) << other.err;
}

// The relaxation's helper killed (here by the test hook the environment
// sets): every plan is written with the separate bounds, the run succeeds,
// and each instance's warning says what happened.
TEST(ExperimentCommands, ARelaxationThatDiesLeavesEveryPlanWritten) {
    if (!solve::relaxationRunsInHelperProcess())
        GTEST_SKIP() << "this build solves the relaxation in its own process, with no helper";

    ScratchFolder folder;
    ASSERT_EQ(runCli(folder, "generate", "--seeds 1..3 -o set").status, 0);
    ::setenv("LRPCITY_TEST_RELAXATION_SIGNAL", "9", 1);
    const Outcome set = runCli(folder, "solve", "set -o plans --iterations 3 --jobs 2");
    const Outcome one = runCli(folder, "solve", "set/city-2.dat -o one.txt --iterations 3");
    const Outcome scored = runCli(folder, "evaluate", "set plans");
    ::unsetenv("LRPCITY_TEST_RELAXATION_SIGNAL");
    const std::string killed = "the lower bound's relaxation (COIN-OR CBC) failed: its helper "
                               "process was killed by signal 9 (Killed); the lower bound is the "
                               "separate bounds'";
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_TRUE(contains(set.err, "3 solved")) << set.err;
    for (const char* file : {"city-1", "city-2", "city-3"}) {
        EXPECT_TRUE(contains(set.err, "warning: set/" + std::string(file) + ".dat: " + killed))
            << set.err;
        EXPECT_TRUE(fs::exists(folder.file("plans/" + std::string(file) + ".txt")));
    }
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(contains(one.err, "warning: set/city-2.dat: " + killed)) << one.err;
    EXPECT_TRUE(fs::exists(folder.file("one.txt")));
    EXPECT_EQ(scored.status, 0) << scored.err;
    EXPECT_TRUE(contains(scored.err, killed)) << scored.err;
}

} // namespace lrp
