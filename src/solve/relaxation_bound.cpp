#include "solve/relaxation_bound.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "solve/cbc_library.hpp"
#include "solve/relaxation_cuts.hpp"
#include "solve/relaxation_program.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace lrp::solve {
namespace {

const std::string kWho = "the lower bound's relaxation (COIN-OR CBC)";

using ModelHandle = std::unique_ptr<Cbc_Model, decltype(&Cbc_deleteModel)>;
using LinearHandle = std::unique_ptr<Clp_Simplex, decltype(&Clp_deleteModel)>;

// The bound from the best value the search proved (`best`), the open depots
// of its best solution (`incumbent`, may be null) and, when it ended at its
// optimum, its parts (`solution`, else null).
std::optional<RelaxationBound> boundOf(const RoutingProblem& problem, const Columns& columns,
                                       double best, bool stoppedByTime, const double* incumbent,
                                       const double* solution) {
    if (!std::isfinite(best) || best <= 0) return std::nullopt;
    RelaxationBound bound;
    bound.stoppedByTime = stoppedByTime;
    // The solver works in floating point with small tolerances: a millionth
    // less keeps the bound on the safe side.
    bound.proven = static_cast<Cents>(std::floor(best * (1 - 1e-6)));
    bound.slack = std::max<Cents>(0, static_cast<Cents>(std::ceil(best)) - bound.proven);
    if (incumbent != nullptr)
        for (int column : columns.open)
            bound.open.push_back(incumbent[static_cast<std::size_t>(column)] > 0.5 ? 1 : 0);
    if (solution != nullptr) {
        const auto valueOf = [&](int column) { return solution[static_cast<std::size_t>(column)]; };
        for (std::size_t h = 0; h < problem.depots.size(); ++h) {
            const bool open = valueOf(columns.open[h]) > 0.5;
            const long routes = std::lround(valueOf(columns.routes[h]));
            bound.opening += open ? problem.openingCost(static_cast<int>(h)) : 0;
            bound.routes += static_cast<int>(routes);
        }
        bound.vehicles = static_cast<Cents>(bound.routes) * problem.routeCost();
        bound.length = bound.proven - bound.opening - bound.vehicles;
        bound.solved = bound.length >= 0;
    }
    return bound;
}

// With the depot rows and the capacity cuts in place the linear relaxation
// is close to the optimum (on the largest city within 0.01 %), so a plain
// branch-and-bound over CLP (each node's dual simplex starting from the last
// basis) settles most programs in tens of nodes, far sooner than CBC, whose
// root cuts and heuristics cost tens of milliseconds on the smallest program
// and most of a second on the largest. Both search to the optimum, so the
// value is the same; what this one cannot finish within its few nodes goes to
// CBC, with the cuts found so far.
constexpr long kSmallNodes = 150;
// A value this close to a whole number counts as whole (CBC's tolerance).
constexpr double kWholeTolerance = 1e-6;
// A node no better than the best solution by this much (cents) is dropped.
constexpr double kPruneTolerance = 1e-4;
// Rounds of cuts at one node of the search, at most.
constexpr int kCutsPerNode = 20;

// Nothing when it gives up (too many nodes, a solver failure); else the
// result, which is none when the program has no solution.
std::optional<std::optional<RelaxationBound>> solveSmall(const ClpLibrary& clp, Clp_Simplex* model,
                                                         const RoutingProblem& problem,
                                                         Program& program, const Columns& columns,
                                                         const CapacitySeparation& separation,
                                                         long nodeLimit) {
    // The whole columns, the depots' openings first: branching on whether a
    // depot opens settles more than branching on its routes (a third fewer
    // nodes on the series).
    std::vector<int> whole = columns.open;
    whole.insert(whole.end(), columns.routes.begin(), columns.routes.end());
    struct Node {
        double parentValue;
        long order; // ties go to the older node, so the search is repeatable
        std::vector<double> least, most;
    };
    const auto later = [](const Node& a, const Node& b) {
        return a.parentValue > b.parentValue ||
               (a.parentValue == b.parentValue && a.order > b.order);
    };
    std::vector<Node> waiting; // a heap, the lowest parent value on top
    std::vector<double> least = program.least();
    std::vector<double> most = program.most();
    Node node{0, 0, {}, {}};
    for (int column : whole) {
        node.least.push_back(least[static_cast<std::size_t>(column)]);
        node.most.push_back(most[static_cast<std::size_t>(column)]);
    }
    if (clp.status(model) != 0) return std::nullopt;
    if (clp.status(model) != 0) return std::nullopt;
    long solved = 1;
    long order = 0;
    int cutsAt = 0; // rounds of cuts at this node
    double best = std::numeric_limits<double>::infinity();
    std::vector<double> incumbent;
    for (;;) {
        const int status = clp.status(model);
        if (status != 0 && status != 1) return std::nullopt; // CBC decides
        const double value = clp.objectiveValue(model);
        bool dive = false;
        if (status == 0 && value < best - kPruneTolerance) {
            const double* x = clp.getColSolution(model);
            // The farthest from whole of the depots' openings, else of
            // their routes.
            std::size_t branch = whole.size();
            double widest = 0;
            for (std::size_t k = 0; k < whole.size(); ++k) {
                if (k == columns.open.size() && branch < k) break;
                const double v = x[static_cast<std::size_t>(whole[k])];
                const double off = std::min(v - std::floor(v), std::ceil(v) - v);
                if (off > kWholeTolerance && off > widest + kWholeTolerance) {
                    widest = off;
                    branch = k;
                }
            }
            if (branch == whole.size() && cutsAt < kCutsPerNode &&
                addViolatedCuts(clp, model, problem, columns, separation, x, program) > 0) {
                // Depots and routes whole, but the driving crosses a set
                // less often than its task nodes need: solved again with
                // the cuts, which hold for every node.
                ++cutsAt;
                clp.dual(model, 0);
                continue;
            }
            cutsAt = 0;
            if (branch == whole.size()) {
                // Whole costs often give a whole optimum: rounding noise in
                // its last digits would add a cent to the slack.
                const double nearest = std::round(value);
                best = std::abs(value - nearest) <= 1e-9 * std::max(1.0, std::abs(value)) ? nearest
                                                                                          : value;
                incumbent.assign(x, x + program.columnCount());
                // A node's dual simplex may stop once its value passes the
                // best: the node is dropped either way.
                clp.setDualObjectiveLimit(model, best - kPruneTolerance);
            } else {
                // Dive towards the nearer whole number; the other side waits.
                const double v = x[static_cast<std::size_t>(whole[branch])];
                Node down = node;
                Node up = std::move(node);
                down.most[branch] = std::floor(v);
                up.least[branch] = std::ceil(v);
                down.parentValue = up.parentValue = value;
                const bool upFirst = v - std::floor(v) >= 0.5;
                Node& other = upFirst ? down : up;
                other.order = ++order;
                waiting.push_back(std::move(other));
                std::push_heap(waiting.begin(), waiting.end(), later);
                node = std::move(upFirst ? up : down);
                dive = true;
            }
        }
        while (!dive) {
            if (waiting.empty())
                return boundOf(problem, columns, best, false,
                               incumbent.empty() ? nullptr : incumbent.data(),
                               incumbent.empty() ? nullptr : incumbent.data());
            std::pop_heap(waiting.begin(), waiting.end(), later);
            node = std::move(waiting.back());
            waiting.pop_back();
            dive = node.parentValue < best - kPruneTolerance;
        }
        if (++solved > nodeLimit) return std::nullopt;
        for (std::size_t k = 0; k < whole.size(); ++k) {
            least[static_cast<std::size_t>(whole[k])] = node.least[k];
            most[static_cast<std::size_t>(whole[k])] = node.most[k];
        }
        clp.chgColumnLower(model, least.data());
        clp.chgColumnUpper(model, most.data());
        clp.dual(model, 0);
    }
}

std::optional<RelaxationBound> solveHere(const CbcLibrary& cbc, const RoutingProblem& problem,
                                         int minRoutes, const RelaxationLimits& limits) {
    Program program;
    const Columns columns = buildProgram(problem, minRoutes, limits.wholeDriving, program);
    if (limits.depotCuts) addDepotCuts(problem, columns, program);
    const ClpLibrary& clp = clpLibrary();
    {
        // The linear relaxation, cut in rounds, then searched from where
        // the cuts left it.
        const LinearHandle linear(clp.newModel(), clp.deleteModel);
        program.loadInto(clp, linear.get());
        clp.setLogLevel(linear.get(), 0);
        clp.primal(linear.get(), 0);
        addCapacityCuts(clp, linear.get(), problem, columns, limits, program);
        // Our own search branches on the depots alone: whole driving is CBC's.
        if (!limits.wholeDriving)
            if (auto settled =
                    solveSmall(clp, linear.get(), problem, program, columns, separationOf(limits),
                               std::min(limits.nodes, kSmallNodes)))
                return *settled;
    }
    ModelHandle model(cbc.newModel(), cbc.deleteModel);
    program.loadInto(cbc, model.get());
    cbc.setLogLevel(model.get(), 0);
    cbc.setMaximumNodes(model.get(), static_cast<int>(limits.nodes));
    cbc.setMaximumSeconds(model.get(), limits.seconds);
    cbc.setAllowableGap(model.get(), 0);
    cbc.setAllowableFractionGap(model.get(), 0);
    cbc.solve(model.get());
    if (cbc.isAbandoned(model.get()) || cbc.isProvenInfeasible(model.get())) return std::nullopt;
    const double* solution = cbc.getColSolution(model.get());
    std::optional<RelaxationBound> bound =
        boundOf(problem, columns, cbc.getBestPossibleObjValue(model.get()),
                cbc.isSecondsLimitReached(model.get()) != 0, cbc.bestSolution(model.get()),
                cbc.isProvenOptimal(model.get()) ? solution : nullptr);
    if (bound) bound->byCbc = true;
    return bound;
}

// AddressSanitizer's allocator is not safe to fork from a process whose
// other threads may hold its locks (glibc's malloc is: fork takes them), so
// the sanitized build solves in this process, one relaxation at a time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kForkSafe = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kForkSafe = false;
#else
constexpr bool kForkSafe = true;
#endif
#else
constexpr bool kForkSafe = true;
#endif

// CBC sets its own SIGINT handler while it solves in this process: Ctrl-C
// or SIGTERM wait until it is done and then reach the program's handlers,
// as they were before.
class StopSignalsHeld {
public:
    StopSignalsHeld() {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, &mask_);
        sigaction(SIGINT, nullptr, &interrupt_);
        sigaction(SIGTERM, nullptr, &terminate_);
    }
    ~StopSignalsHeld() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGTERM, &terminate_, nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t mask_{};
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

std::optional<RelaxationBound> solveHereAlone(const CbcLibrary& cbc, const RoutingProblem& problem,
                                              int minRoutes, const RelaxationLimits& limits) {
    static std::mutex mutex; // CBC's statics: one solve at a time in a process
    const std::lock_guard<std::mutex> lock(mutex);
    const StopSignalsHeld held;
    return solveHere(cbc, problem, minRoutes, limits);
}

// The relaxation's result sent from the child to its parent, as one line of
// whole numbers: "0" for none, else the flags, the figures and the open depots.
std::string encode(const std::optional<RelaxationBound>& bound) {
    if (!bound) return "0\n";
    std::string text = "1";
    for (const long long value :
         {static_cast<long long>(bound->solved), static_cast<long long>(bound->stoppedByTime),
          static_cast<long long>(bound->proven), static_cast<long long>(bound->opening),
          static_cast<long long>(bound->vehicles), static_cast<long long>(bound->routes),
          static_cast<long long>(bound->length), static_cast<long long>(bound->slack),
          static_cast<long long>(bound->byCbc), static_cast<long long>(bound->open.size())})
        text.append(" ").append(std::to_string(value));
    for (const char open : bound->open)
        text += open ? " 1" : " 0";
    return text + "\n";
}

std::optional<RelaxationBound> decode(const std::string& text) {
    std::vector<long long> values;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end) {
        while (at < end && (*at == ' ' || *at == '\n'))
            ++at;
        if (at == end) break;
        long long value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) break;
        values.push_back(value);
        at = next;
    }
    const auto broken = [] { return Error(kWho + " sent back no result"); };
    if (values.empty()) throw broken();
    if (values[0] == 0) return std::nullopt;
    if (values.size() < 11 || values[10] < 0 ||
        values.size() != 11 + static_cast<std::size_t>(values[10]))
        throw broken();
    RelaxationBound bound;
    bound.solved = values[1] != 0;
    bound.stoppedByTime = values[2] != 0;
    bound.proven = values[3];
    bound.opening = values[4];
    bound.vehicles = values[5];
    bound.routes = static_cast<int>(values[6]);
    bound.length = values[7];
    bound.slack = values[8];
    bound.byCbc = values[9] != 0;
    for (std::size_t i = 11; i < values.size(); ++i)
        bound.open.push_back(values[i] != 0 ? 1 : 0);
    return bound;
}

double secondsOf(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

[[noreturn]] void failChild(const char* what, int error) {
    throw Error(kWho + " " + what + ": " + std::strerror(error));
}

// How the child tells what stopped it, by its exit status.
constexpr int kChildWriteFailed = 1;
constexpr int kChildFailed = 2;
constexpr int kChildOrphan = 3;
constexpr int kChildOutOfMemory = 4;

std::string childEnd(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = ::sigdescr_np(signal);
        return "its helper process was killed by signal " + std::to_string(signal) +
               (name != nullptr ? std::string(" (") + name + ")" : std::string());
    }
    switch (WEXITSTATUS(status)) {
    case kChildOutOfMemory:
        return "its helper process ran out of memory";
    case kChildWriteFailed:
        return "its helper process could not send its result";
    default:
        return "its helper process failed (exit status " + std::to_string(WEXITSTATUS(status)) +
               ")";
    }
}

// A signal number the environment asks the child to die of (tests only).
int injectedSignal() {
    const char* text = std::getenv("LRPCITY_TEST_RELAXATION_SIGNAL");
    if (text == nullptr) return 0;
    int signal = 0;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), signal);
    return error == std::errc() && *end == '\0' && signal > 0 && signal < NSIG ? signal : 0;
}

// The child, killed and reaped unless it was reaped already: no helper
// outlives its solve, whatever ends it.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Waits for its end; its status and CPU time.
    int wait(rusage& usage) {
        int status = 0;
        while (::wait4(pid_, &status, 0, &usage) < 0)
            if (errno != EINTR) failChild("lost its helper process", errno);
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_;
};

} // namespace

std::optional<RelaxationBound> solveRelaxation(const RoutingProblem& problem, int minRoutes,
                                               const RelaxationLimits& limits,
                                               double* childCpuSeconds,
                                               const RelaxationControl& control) {
    if (problem.tasks.empty() || problem.depots.empty() || limits.nodes <= 0) return std::nullopt;
    const auto stopWanted = [&] {
        return control.stopRequest != nullptr && control.stopRequest->load();
    };
    if (stopWanted()) return std::nullopt;
    // Loaded before the fork, so the child only calls it.
    const CbcLibrary& cbc = cbcLibrary();
    clpLibrary();
    if constexpr (!kForkSafe) return solveHereAlone(cbc, problem, minRoutes, limits);
    const int fault = injectedSignal();
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        failChild("could not open a pipe to its helper process", errno);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        failChild("could not start its helper process", error);
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Ctrl-C or a scheduler's SIGTERM is the parent's to handle (it writes
        // its best plan); the child ends with its parent, whatever ends it.
        ::signal(SIGINT, SIG_IGN);
        ::signal(SIGTERM, SIG_IGN);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(kChildOrphan);
        if (fault != 0) ::raise(fault);
        // Nothing may leave the child but its result: an exception would run
        // the parent's code on in this copy of it.
        std::string text;
        try {
            text = encode(solveHere(cbc, problem, minRoutes, limits));
        } catch (const std::bad_alloc&) {
            ::_exit(kChildOutOfMemory);
        } catch (...) {
            ::_exit(kChildFailed);
        }
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(kChildWriteFailed);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ChildProcess process(child);
    ::close(pipeEnds[1]);
    // Read in slices, so that a stop request ends the child at once.
    std::string text;
    char buffer[4096];
    bool stopped = false;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    for (;;) {
        if (stopWanted()) {
            stopped = true;
            break;
        }
        const int events = ::poll(&ready, 1, 20);
        if (events == 0 || (events < 0 && errno == EINTR)) {
            if (control.poll) control.poll();
            continue;
        }
        const ssize_t n = events < 0 ? -1 : ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    if (stopped) ::kill(child, SIGKILL);
    rusage usage{};
    const int status = process.wait(usage);
    if (childCpuSeconds != nullptr)
        *childCpuSeconds += secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    if (stopped) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error(kWho + " failed: " + childEnd(status));
    return decode(text);
}

const std::optional<RelaxationBound>& Relaxation::result(double seconds) {
    const double given = std::min(seconds, limits_.seconds);
    const bool again = done_ && result_ && result_->stoppedByTime && given > secondsGiven_;
    if (!done_ || again) {
        RelaxationLimits limits = limits_;
        limits.seconds = given;
        done_ = true;
        secondsGiven_ = given;
        try {
            result_ = solveRelaxation(problem_, minRoutes_, limits, &childCpuSeconds_, control_);
        } catch (const std::exception& failure) {
            result_.reset();
            failure_ = englishText(failure);
        }
        stopped_ = control_.stopRequest != nullptr && control_.stopRequest->load();
        if (stopped_) result_.reset();
    }
    return result_;
}

// Out of line: inlined into a caller, GCC 12 takes the empty result_ for an
// uninitialized one (-Wmaybe-uninitialized).
void Relaxation::preset(std::optional<RelaxationBound> known) {
    result_ = std::move(known);
    done_ = true;
    secondsGiven_ = limits_.seconds;
}

bool relaxationRunsInHelperProcess() {
    return kForkSafe;
}

} // namespace lrp::solve
