#pragma once
// Positions 0..count-1 handed out in chunks, in order, to `jobs`
// threads (fewer when no more can start, at least the calling thread).
// The first exception from any task stops the others and is
// thrown again by runInParallel once every thread has ended.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace lrp::sets {

struct ParallelWork {
    int jobs = 1;
    int64_t count = 0;
    // task(worker, position): worker is 0..jobs-1, so each worker can keep
    // its own store and results without locks.
    std::function<void(int worker, int64_t position)> task;
    // Positions taken at once: small enough that the workers end together,
    // large enough that the shared counter is not a point of contention. 1
    // for tasks of very different lengths.
    int64_t chunk = 8;
    // Called on the calling thread about every `tickEvery` while the work
    // runs (and once at the end), with the number of positions done.
    std::function<void(int64_t done)> tick;
    std::chrono::milliseconds tickEvery{200};
    // Told, on the calling thread before the work starts, when fewer worker
    // threads could start than asked (a limit on processes, such as ulimit
    // -u): the work goes on with those that did, or on the calling thread.
    std::function<void(const std::string& warning)> warn;
};

void runInParallel(const ParallelWork& work);

// The machine's cores, at least 1.
int defaultJobCount();

} // namespace lrp::sets
