#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a long command: while a StopOnSignals
// lives, the first of them does not end the process but asks the work to
// stop (the search ends at its next round and keeps its best plan; a set run
// finishes no more instances), so the command can save what it has, say so
// and exit 130 or 143. A second one ends the process as usual.
#include <atomic>
#include <csignal>

namespace lrp::cli {

class StopOnSignals {
public:
    StopOnSignals();  // installs the handlers, clears any earlier request
    ~StopOnSignals(); // puts the previous handlers back
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // The stop request, for the library.
    const std::atomic<bool>* flag() const;
    // The signal received, 0 for none.
    int received() const;
    // 128 + the signal, as a shell reports a process the signal ended.
    int exitStatus() const { return 128 + received(); }
    // "SIGINT" or "SIGTERM".
    const char* name() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

} // namespace lrp::cli
