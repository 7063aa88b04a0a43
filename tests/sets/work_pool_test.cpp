// The workers of a set: every position done once, and a process limit that
// lets fewer threads start than asked is said, not a crash.
#include "sets/work_pool.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lrp::sets {

namespace {

// Runs 10 positions on 3 jobs in a child process of its own user, limited to
// `processes` processes (threads count as processes), and returns how the
// child ended: 0 when every position was done once and the warning was
// `expected`.
int runUnderProcessLimit(rlim_t processes, const std::string& expected) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A user no one else runs as, so that only this child counts.
        const uid_t user = 61000 + static_cast<uid_t>(::getpid() % 500);
        const rlimit limit{processes, processes};
        if (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0 ||
            ::setrlimit(RLIMIT_NPROC, &limit) != 0)
            ::_exit(10);
        std::vector<std::atomic<int>> done(10);
        std::string warning;
        ParallelWork work;
        work.jobs = 3;
        work.count = 10;
        work.chunk = 1;
        work.task = [&done](int, int64_t position) {
            // Long enough that a started worker is still there when the next one starts.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++done[static_cast<std::size_t>(position)];
        };
        work.warn = [&warning](const std::string& text) { warning = text; };
        runInParallel(work);
        for (const auto& count : done)
            if (count != 1) ::_exit(11);
        if (warning.rfind(expected, 0) != 0) std::fprintf(stderr, "warned: %s\n", warning.c_str());
        ::_exit(warning.rfind(expected, 0) == 0 ? 0 : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

TEST(WorkPool, EveryPositionOnceWhateverTheJobs) {
    for (int jobs : {1, 2, 7}) {
        std::vector<std::atomic<int>> done(25);
        ParallelWork work;
        work.jobs = jobs;
        work.count = 25;
        work.chunk = 4;
        work.task = [&done](int, int64_t position) { ++done[static_cast<std::size_t>(position)]; };
        bool warned = false;
        work.warn = [&warned](const std::string&) { warned = true; };
        runInParallel(work);
        for (const auto& count : done)
            EXPECT_EQ(count, 1) << jobs << " jobs";
        EXPECT_FALSE(warned);
    }
}

// Under `ulimit -u` a thread that cannot start once aborted the program
// ("terminate called without an active exception").
TEST(WorkPool, ThreadsThatCannotStartLeaveTheWorkToThoseThatDid) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    // The child alone: no thread can start; it works on its own thread.
    EXPECT_EQ(runUnderProcessLimit(1, "no worker thread could start ("), 0);
    // One thread more than the child: one of three starts.
    EXPECT_EQ(runUnderProcessLimit(2, "only 1 of 3 worker threads could start ("), 0);
}

} // namespace lrp::sets
