#pragma once
// The lower bounds of a best-known table computed again, with more of the
// relaxation's branch and bound, or its whole-driving form, where that
// raises them: a row's bound is replaced only by a higher one, with the
// method, nodes and seconds that proved it (every bound in the table is a
// proven one, so a run that proves less keeps the earlier).
#include <functional>
#include <string>
#include <vector>

namespace lrp::reference {

struct BoundRequest {
    std::string library; // the built library
    std::string table;   // best-known.csv
    long nodes = 2000;   // the relaxation's branch-and-bound nodes
    // Also the relaxation with whole driving, within `nodes` and `seconds`
    // (CPU, per instance); the higher of the two bounds is kept. One stopped
    // by its seconds holds, but another run may prove a little more or less.
    bool wholeDriving = false;
    double seconds = 60;
    int jobs = 1; // instances bounded at once
    // Told when fewer worker threads could start than asked (ParallelWork::warn).
    std::function<void(const std::string& warning)> warn;
    // The table's rows to bound again, by instance file name; empty: all.
    std::vector<std::string> instances;
};

struct BoundChange {
    std::string instance;
    std::string before; // "" when the row had none
    std::string after;
    double cpuSeconds = 0;
    bool stoppedByTime = false; // the whole-driving relaxation ran out of seconds
};

// Throws InputOutputError when the library or the table cannot be read or
// written, or when a bound comes out above its best-known cost (a fault of
// the bound, reported rather than written). Writes the table only when a
// bound rose.
std::vector<BoundChange> updateBounds(const BoundRequest& request);

} // namespace lrp::reference
