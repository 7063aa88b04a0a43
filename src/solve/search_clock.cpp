/*
 * Reads the calling thread's CPU time, joining seconds and nanoseconds into one value.
 */
#include "solve/search_clock.hpp"

#include <ctime>

namespace lrp::solve {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace lrp::solve
