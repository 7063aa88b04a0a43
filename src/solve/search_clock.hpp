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
    // Of the thread reading it (read it on the thread that made it), plus
    // what `charged` says was spent for it elsewhere (a child process).
    double cpuSeconds() const {
        return threadCpuSeconds() - cpuStart_ + (charged_ ? *charged_ : 0.0);
    }
    void chargeAlso(const double* charged) { charged_ = charged; }

private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_;
    const double* charged_ = nullptr;
};

} // namespace lrp::solve
