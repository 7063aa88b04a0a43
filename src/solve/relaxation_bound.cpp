#include "solve/relaxation_bound.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "solve/cbc_library.hpp"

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

// The program in the solver's column-wise form, built row by row.
class Program {
public:
    int addColumn(double cost, double least, double most, bool whole) {
        cost_.push_back(cost);
        least_.push_back(least);
        most_.push_back(most);
        whole_.push_back(whole);
        return static_cast<int>(cost_.size()) - 1;
    }
    int addRow(double least, double most) {
        rowLeast_.push_back(least);
        rowMost_.push_back(most);
        return static_cast<int>(rowLeast_.size()) - 1;
    }
    void set(int row, int column, double value) { entries_.push_back({column, row, value}); }

    // The column-wise matrix the solvers load.
    struct Matrix {
        std::vector<CoinBigIndex> start;
        std::vector<int> index;
        std::vector<double> value;
    };
    Matrix matrix() const {
        const int columns = columnCount();
        Matrix m;
        m.start.assign(static_cast<std::size_t>(columns) + 1, 0);
        for (const Entry& entry : entries_)
            ++m.start[static_cast<std::size_t>(entry.column) + 1];
        for (int c = 0; c < columns; ++c)
            m.start[static_cast<std::size_t>(c) + 1] += m.start[static_cast<std::size_t>(c)];
        m.index.resize(entries_.size());
        m.value.resize(entries_.size());
        std::vector<CoinBigIndex> fill(m.start.begin(), m.start.end() - 1);
        for (const Entry& entry : entries_) {
            const auto at =
                static_cast<std::size_t>(fill[static_cast<std::size_t>(entry.column)]++);
            m.index[at] = entry.row;
            m.value[at] = entry.value;
        }
        return m;
    }
    int columnCount() const { return static_cast<int>(cost_.size()); }
    int rowCount() const { return static_cast<int>(rowLeast_.size()); }
    const std::vector<double>& least() const { return least_; }
    const std::vector<double>& most() const { return most_; }

    // Loads the program into `model`.
    void loadInto(const CbcLibrary& cbc, Cbc_Model* model) const {
        Matrix m = matrix();
        cbc.loadProblem(model, columnCount(), rowCount(), m.start.data(), m.index.data(),
                        m.value.data(), least_.data(), most_.data(), cost_.data(), rowLeast_.data(),
                        rowMost_.data());
        for (int c = 0; c < columnCount(); ++c)
            if (whole_[static_cast<std::size_t>(c)]) cbc.setInteger(model, c);
    }
    // Loads its linear relaxation into `model`.
    void loadInto(const ClpLibrary& clp, Clp_Simplex* model) const {
        Matrix m = matrix();
        clp.loadProblem(model, columnCount(), rowCount(), m.start.data(), m.index.data(),
                        m.value.data(), least_.data(), most_.data(), cost_.data(), rowLeast_.data(),
                        rowMost_.data());
    }

private:
    struct Entry {
        int column;
        int row;
        double value;
    };
    std::vector<double> cost_, least_, most_, rowLeast_, rowMost_;
    std::vector<char> whole_;
    std::vector<Entry> entries_;
};

constexpr double kNoLimit = 1e30;

const std::string kWho = "the lower bound's relaxation (COIN-OR CBC)";

struct Columns {
    std::vector<int> drive; // [arc]: times driven
    std::vector<int> load;  // [arc]: load carried over it, summed over its passes
    std::vector<int> open;  // [depot]: 0/1
    std::vector<int> routes;
    std::vector<int> supply;
};

Columns buildProgram(const RoutingProblem& problem, int minRoutes, bool wholeDriving,
                     Program& program) {
    const std::size_t arcs = problem.arcs.size();
    const double capacity = problem.vehicle.capacity;
    Columns columns;
    // The arcs joining each pair of nodes (one, unless streets run side by side).
    std::unordered_map<long long, std::vector<int>> between;
    const auto key = [](int from, int to) { return static_cast<long long>(from) << 32 | to; };
    for (std::size_t a = 0; a < arcs; ++a)
        between[key(problem.arcs[a].from, problem.arcs[a].to)].push_back(static_cast<int>(a));
    std::vector<char> required(arcs, 0);
    std::vector<const std::vector<int>*> sharedSides;
    for (const Task& task : problem.tasks) {
        if (!task.isSide()) continue;
        const auto found = between.find(key(task.from, task.to));
        if (found == between.end()) continue;
        if (found->second.size() == 1)
            required[static_cast<std::size_t>(found->second.front())] = 1;
        else
            sharedSides.push_back(&found->second); // one of them, at least, is driven
    }
    for (std::size_t a = 0; a < arcs; ++a)
        columns.drive.push_back(program.addColumn(static_cast<double>(problem.arcs[a].length),
                                                  required[a] ? 1 : 0, kNoLimit, wholeDriving));
    for (const std::vector<int>* parallel : sharedSides) {
        const int row = program.addRow(1, kNoLimit);
        for (int a : *parallel)
            program.set(row, columns.drive[static_cast<std::size_t>(a)], 1);
    }
    for (std::size_t a = 0; a < arcs; ++a)
        columns.load.push_back(program.addColumn(0, 0, kNoLimit, false));
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        columns.open.push_back(program.addColumn(
            static_cast<double>(problem.openingCost(static_cast<int>(h))), 0, 1, true));
        // No cap on a depot's routes: the route text's 50 routes limit the
        // search, not the plans the checker accepts (JSON has no such limit).
        columns.routes.push_back(
            program.addColumn(static_cast<double>(problem.routeCost()), 0, kNoLimit, true));
        columns.supply.push_back(program.addColumn(0, 0, kNoLimit, false));
    }
    const auto nodes = static_cast<std::size_t>(problem.nodeCount) + 1;
    std::vector<long> quantity(nodes, 0);
    for (const Task& task : problem.tasks)
        quantity[static_cast<std::size_t>(task.from)] += task.quantity;
    std::vector<int> balance(nodes), delivery(nodes), entered(nodes, -1), departures(nodes, -1);
    for (std::size_t v = 1; v < nodes; ++v) {
        balance[v] = program.addRow(0, 0); // as often out as in
        const double q = static_cast<double>(quantity[v]);
        delivery[v] = program.addRow(q, q); // load in - load out + supply = quantity
        if (quantity[v] > 0) entered[v] = program.addRow(1, kNoLimit);
    }
    for (std::size_t h = 0; h < problem.depots.size(); ++h) {
        const auto v = static_cast<std::size_t>(problem.depots[h].node);
        if (departures[v] < 0) departures[v] = program.addRow(0, kNoLimit); // out - routes >= 0
        program.set(delivery[v], columns.supply[h], 1);
        program.set(departures[v], columns.routes[h], -1);
        const int room = program.addRow(-kNoLimit, 0); // supply <= capacity if open
        program.set(room, columns.supply[h], 1);
        program.set(room, columns.open[h], -problem.depots[h].capacity);
        const int loads = program.addRow(-kNoLimit, 0); // supply <= routes x vehicle load
        program.set(loads, columns.supply[h], 1);
        program.set(loads, columns.routes[h], -capacity);
        const int used = program.addRow(0, kNoLimit); // an open depot sends a route
        program.set(used, columns.routes[h], 1);
        program.set(used, columns.open[h], -1);
    }
    for (std::size_t a = 0; a < arcs; ++a) {
        const auto from = static_cast<std::size_t>(problem.arcs[a].from);
        const auto to = static_cast<std::size_t>(problem.arcs[a].to);
        program.set(balance[from], columns.drive[a], 1);
        program.set(balance[to], columns.drive[a], -1);
        program.set(delivery[to], columns.load[a], 1);
        program.set(delivery[from], columns.load[a], -1);
        if (entered[to] >= 0) program.set(entered[to], columns.drive[a], 1);
        if (departures[from] >= 0) program.set(departures[from], columns.drive[a], 1);
        const int carried = program.addRow(-kNoLimit, 0); // load <= passes x vehicle load
        program.set(carried, columns.load[a], 1);
        program.set(carried, columns.drive[a], -capacity);
    }
    const int fleet = program.addRow(minRoutes, kNoLimit);
    for (int column : columns.routes)
        program.set(fleet, column, 1);
    return columns;
}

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

// With few depots the program is solved faster by a plain branch-and-bound
// over CLP (each node's dual simplex starting from the last basis) than by
// CBC, whose root cuts and heuristics cost tens of milliseconds whatever the
// size and pay only on the larger programs. Both search to the optimum, so
// the value is the same; what this one cannot finish within its few nodes
// goes to CBC.
constexpr std::size_t kSmallDepots = 6;
constexpr long kSmallNodes = 150;
// A value this close to a whole number counts as whole (CBC's tolerance).
constexpr double kWholeTolerance = 1e-6;
// A node no better than the best solution by this much (cents) is dropped.
constexpr double kPruneTolerance = 1e-4;

// Nothing when it gives up (too many nodes, a solver failure); else the
// result, which is none when the program has no solution.
std::optional<std::optional<RelaxationBound>> solveSmall(const ClpLibrary& clp,
                                                         const RoutingProblem& problem,
                                                         const Program& program,
                                                         const Columns& columns, long nodeLimit) {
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
    LinearHandle model(clp.newModel(), clp.deleteModel);
    program.loadInto(clp, model.get());
    clp.setLogLevel(model.get(), 0);
    std::vector<double> least = program.least();
    std::vector<double> most = program.most();
    Node node{0, 0, {}, {}};
    for (int column : whole) {
        node.least.push_back(least[static_cast<std::size_t>(column)]);
        node.most.push_back(most[static_cast<std::size_t>(column)]);
    }
    clp.primal(model.get(), 0);
    long solved = 1;
    long order = 0;
    double best = std::numeric_limits<double>::infinity();
    std::vector<double> incumbent;
    for (;;) {
        const int status = clp.status(model.get());
        if (status != 0 && status != 1) return std::nullopt; // CBC decides
        const double value = clp.objectiveValue(model.get());
        bool dive = false;
        if (status == 0 && value < best - kPruneTolerance) {
            const double* x = clp.getColSolution(model.get());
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
            if (branch == whole.size()) {
                // Whole costs often give a whole optimum: rounding noise in
                // its last digits would add a cent to the slack.
                const double nearest = std::round(value);
                best = std::abs(value - nearest) <= 1e-9 * std::max(1.0, std::abs(value)) ? nearest
                                                                                          : value;
                incumbent.assign(x, x + program.columnCount());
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
        clp.chgColumnLower(model.get(), least.data());
        clp.chgColumnUpper(model.get(), most.data());
        clp.dual(model.get(), 0);
    }
}

std::optional<RelaxationBound> solveHere(const CbcLibrary& cbc, const RoutingProblem& problem,
                                         int minRoutes, const RelaxationLimits& limits) {
    Program program;
    const Columns columns = buildProgram(problem, minRoutes, limits.wholeDriving, program);
    // Our own search branches on the depots alone: whole driving is CBC's.
    if (problem.depots.size() <= kSmallDepots && !limits.wholeDriving)
        if (auto settled = solveSmall(clpLibrary(), problem, program, columns,
                                      std::min(limits.nodes, kSmallNodes)))
            return *settled;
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
