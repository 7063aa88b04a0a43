#pragma once
// What a search spent and when it found what, as plain data for run records:
// rounds, wall and CPU seconds, when the first feasible plan and the best plan
// came, and every improvement of the best on the way.
#include <cstdint>
#include <string>
#include <vector>

namespace lrp::solve {

// Why the search ended.
enum class StopReason {
    Rounds,      // the round count was reached
    WallTime,    // the wall-time limit
    CpuTime,     // the CPU-time limit
    StopRequest, // someone set SearchOptions::stopRequest
    NothingToDo, // no task to serve, or no first plan found
    Optimal,     // the best plan reached the lower bound: no plan is cheaper
};

// Its name in run records: "rounds", "wall_time", "cpu_time", "stop_request",
// "nothing_to_do", "optimal".
const char* stopReasonName(StopReason reason);

// A moment of the search. Round 0 is the first plan and its descent.
struct SearchMoment {
    long round = -1;       // -1: never happened
    double seconds = 0;    // wall, since the solve began
    double cpuSeconds = 0; // of the solving thread, since the solve began
};

// A new best plan, with its cost in cents as the search prices it (every
// required side served on purpose; the plan written may drop some and cost
// less).
struct Improvement {
    SearchMoment at;
    std::int64_t cost = 0;
};

// One move operator's counters over the whole search.
struct OperatorStats {
    std::string name;
    long tried = 0;     // moves priced
    long improving = 0; // priced below zero
    long applied = 0;
    double seconds = 0; // wall time (not CPU) spent pricing and applying them
};

struct SearchEffort {
    long rounds = 0;       // rounds done after the first plan
    double seconds = 0;    // wall, the whole solve
    double cpuSeconds = 0; // the solving thread's
    StopReason stoppedBy = StopReason::NothingToDo;
    SearchMoment firstFeasible; // round -1 when none was found
    SearchMoment best;
    std::vector<Improvement> improvements; // in time order; the last one is the best
    std::vector<OperatorStats> operators;  // in the order the search tries them
    long depotTrials = 0;                  // changes of the open depots tried for some rounds
    long depotTrialsAdopted = 0;           // those that led to a new best
    SearchMoment depotsFixed;              // when the open depots were fixed (round -1: never)
};

} // namespace lrp::solve
