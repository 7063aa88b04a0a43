#pragma once
// What `lrpcity-cli solve` does once its arguments are checked: rebuild the
// instance, search, check the result, write the solution files and report.
#include "cli/instance_input.hpp"
#include "model/generation_parameters.hpp"
#include "solve/search_parameters.hpp"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace lrp::cli {

struct SolveJob {
    InstanceInput instance;
    SliderPositions sliders = kDefaultSliders;
    std::string outputPath;  // the text solution, exactly this name; empty: JSON only
    std::string jsonPath;    // empty: no JSON solution
    double timeLimit = 0;    // seconds; 0: none
    double cpuTimeLimit = 0; // CPU seconds of the solving thread; 0: none
    long iterations = 0;     // 0: none
    uint32_t seed = 1;
    std::vector<int> depots; // empty: every depot is a candidate
    solve::SearchParameters parameters;
    bool progress = false; // report the search's progress on `log`
    // Set from elsewhere (a signal): the search ends and its best plan is
    // written. May be null.
    const std::atomic<bool>* stop = nullptr;
    bool stats = false;    // print the move operators' counters
    std::string boundCacheFolder; // where bounds are kept; empty: no cache
};

// Comma-separated depot numbers, each at least 1; ArgumentError
// naming --depots otherwise.
std::vector<int> parseDepotList(const std::string& text);

// Seconds from 0.001 to 86400, a plain decimal number; ArgumentError naming
// --cpu-time-limit otherwise (so also for nan and inf).
double parseCpuTimeLimit(const std::string& text);

// Returns the exit status: 0 written, 1 no feasible solution found (nothing is
// written). Throws the system's errors for files (an output that cannot be
// written is found before the search), InstanceBodyError, and ArgumentError
// for a depot number beyond the instance's depots.
int runSolveJob(const SolveJob& job, std::ostream& out, std::ostream& log);

} // namespace lrp::cli
