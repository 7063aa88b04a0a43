/*
 * Runs a counted job on several threads and waits for it on the calling thread. The workers draw
 * ranges of positions from one atomic counter in Shared, which also holds the count of running
 * workers and the first exception. runInParallel starts the threads, makes up for those that could
 * not start, ticks while it waits, joins them and only then throws a stored exception again.
 */
#include "sets/work_pool.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace lrp::sets {

namespace {

struct Shared {
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::exception_ptr error;
};

void workerLoop(const ParallelWork& work, Shared& shared, int worker) {
    try {
        while (!shared.stop.load(std::memory_order_relaxed)) {
            const int64_t chunk = std::max<int64_t>(work.chunk, 1);
            // Each call claims its own range: with count 20 and chunk 8 the ranges are 0-7, 8-15
            // and 16-19, and the next call gets 24 and ends the loop.
            const int64_t first = shared.next.fetch_add(chunk);
            if (first >= work.count) break;
            const int64_t last = std::min(first + chunk, work.count);
            for (int64_t position = first; position < last; ++position) {
                work.task(worker, position);
                shared.done.fetch_add(1, std::memory_order_relaxed);
            }
        }
    } catch (...) {
        std::lock_guard lock(shared.mutex);
        if (!shared.error) shared.error = std::current_exception();
        // The flag is read between chunks, so the other workers finish the chunk they hold.
        shared.stop = true;
    }
    std::lock_guard lock(shared.mutex);
    --shared.running;
    shared.finished.notify_all();
}

} // namespace

void runInParallel(const ParallelWork& work) {
    Shared shared;
    // A count of 0 still gives one worker, which finds nothing to claim and ends.
    const int jobs = static_cast<int>(std::clamp<int64_t>(work.count, 1, std::max(work.jobs, 1)));
    // Set before any thread starts, since a worker may end and count itself off while others are
    // still being started.
    shared.running = jobs;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(jobs));
    std::string refusal;
    for (int worker = 0; worker < jobs && refusal.empty(); ++worker) {
        try {
            threads.emplace_back(workerLoop, std::cref(work), std::ref(shared), worker);
        } catch (const std::system_error& error) {
            // Destroying the threads already started would end the program.
            refusal = error.code().message();
        }
    }
    if (!refusal.empty()) {
        const int started = static_cast<int>(threads.size());
        {
            // Those started may have ended already: only the others are taken off.
            std::lock_guard lock(shared.mutex);
            shared.running -= jobs - started;
        }
        if (work.warn)
            work.warn(started > 0 ? "only " + std::to_string(started) + " of " +
                                        std::to_string(jobs) + " worker threads could start (" +
                                        refusal + "); going on with " + std::to_string(started)
                                  : "no worker thread could start (" + refusal +
                                        "); working on the main thread alone");
        if (started == 0) {
            // The subtraction above left 0; the calling thread now counts as the one worker,
            // because workerLoop takes one off.
            shared.running = 1;
            workerLoop(work, shared, 0); // ticks come only at the end
        }
    }
    {
        std::unique_lock lock(shared.mutex);
        while (!shared.finished.wait_for(lock, work.tickEvery, [&] { return shared.running == 0; }))
            if (work.tick) {
                // The lock is released during the callback, so a slow tick does not hold up
                // workers that are ending.
                lock.unlock();
                work.tick(shared.done.load());
                lock.lock();
            }
    }
    // Every thread must have ended before shared, which they use by reference, goes out of scope.
    for (std::thread& thread : threads)
        thread.join();
    if (shared.error) std::rethrow_exception(shared.error);
    if (work.tick) work.tick(shared.done.load());
}

int defaultJobCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace lrp::sets
