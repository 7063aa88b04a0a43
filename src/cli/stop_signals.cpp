#include "cli/stop_signals.hpp"

#include <csignal>

namespace lrp::cli {

namespace {

// A signal handler can reach nothing but objects of static storage: these two
// are the process's only mutable globals, written by the handler alone.
std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

void requestStop(int signal) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);
    stopRequested.store(true);
}

void install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // The second signal finds the default action back and ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, &previous);
}

} // namespace

StopOnSignals::StopOnSignals() {
    stopRequested.store(false);
    stopSignal.store(0);
    install(SIGINT, previousInterrupt_);
    install(SIGTERM, previousTerminate_);
}

StopOnSignals::~StopOnSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

const std::atomic<bool>* StopOnSignals::flag() const {
    return &stopRequested;
}

int StopOnSignals::received() const {
    return stopSignal.load();
}

const char* StopOnSignals::name() const {
    return received() == SIGTERM ? "SIGTERM" : "SIGINT";
}

} // namespace lrp::cli
