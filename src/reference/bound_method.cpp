/*
 * Runs the relaxation and the lower-bound computation for one instance and records which method
 * gave the total, under which node limit and at what CPU cost.
 */
#include "reference/bound_method.hpp"

#include "model/errors.hpp"
#include "solve/lower_bound.hpp"

#include <ctime>

namespace lrp::reference {

namespace {

// This thread's CPU seconds: instances are bounded on several threads at once.
double threadCpuSeconds() {
    // The clock counts the calling thread alone, so start and end must be read on the same thread.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

ComputedBound computeBound(const solve::RoutingProblem& routing, const solve::ShortestPaths& paths,
                           const solve::RelaxationLimits& limits, const std::string& path,
                           bool failureIsError) {
    const double start = threadCpuSeconds();
    solve::Relaxation relaxation(routing, solve::fewestRoutes(routing), limits);
    const solve::LowerBound bound = solve::computeLowerBound(routing, paths, &relaxation);
    if (failureIsError && !relaxation.failure().empty())
        throw InputOutputError::at(path, relaxation.failure() + "; nothing written");
    ComputedBound computed;
    computed.bound = bound.total();
    // The method follows the bound that won, so nodes and stoppedByTime keep their defaults here.
    if (bound.source == solve::BoundSource::Separate) {
        computed.method = kSeparateMethod;
    } else {
        computed.method = limits.wholeDriving ? kWholeDrivingMethod : kRelaxationMethod;
        computed.nodes = limits.nodes;
        computed.stoppedByTime =
            relaxation.resultSoFar() && relaxation.resultSoFar()->stoppedByTime;
    }
    // Work done in child processes does not show on this thread's clock, so it is added
    // separately.
    computed.cpuSeconds = threadCpuSeconds() - start + relaxation.childCpuSeconds();
    return computed;
}

} // namespace lrp::reference
