#pragma once
// The two clocks a search is limited by: wall time, and the CPU time of the
// thread that runs it (so searches in parallel threads each spend their own).
#include <chrono>

namespace lrp::solve {

// CPU seconds the calling thread has used since it started.
double threadCpuSeconds();

class SearchClock {
public:
    SearchClock() : wallStart_(std::chrono::steady_clock::now()), cpuStart_(threadCpuSeconds()) {}
    double wallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    }
    // Of the thread reading it: read it on the thread that made it.
    double cpuSeconds() const { return threadCpuSeconds() - cpuStart_; }

private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_;
};

} // namespace lrp::solve
