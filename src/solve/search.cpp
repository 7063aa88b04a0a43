#include "solve/search.hpp"

#include "solve/construction.hpp"
#include "solve/local_search.hpp"
#include "solve/moves.hpp"
#include "solve/neighbourhood.hpp"
#include "solve/random_stream.hpp"
#include "solve/route_set.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace lrp::solve {
namespace {

std::vector<int> byQuantity(const RoutingProblem& problem, std::vector<int> tasks) {
    std::stable_sort(tasks.begin(), tasks.end(), [&](int a, int b) {
        return problem.tasks[static_cast<std::size_t>(a)].quantity >
               problem.tasks[static_cast<std::size_t>(b)].quantity;
    });
    return tasks;
}

std::optional<RouteSet> construct(const RoutingProblem& problem, const ShortestPaths& paths,
                                  RandomStream& random, int attempt, double depotRoom) {
    RandomStream* noise = attempt == 0 ? nullptr : &random;
    RouteSet set(problem, paths);
    const double room = depotRoom + 0.1 * attempt;
    const std::vector<char> open = chooseOpenDepots(problem, room, noise);
    int start = 0;
    while (!open[static_cast<std::size_t>(start)])
        ++start;
    const std::vector<int> tour =
        giantTour(problem, paths, problem.depots[static_cast<std::size_t>(start)].node, noise);
    if (splitTour(set, tour, open)) return set;
    // Place every task one by one instead, the heaviest first.
    RouteSet fresh(problem, paths);
    std::vector<int> all(problem.tasks.size());
    std::iota(all.begin(), all.end(), 0);
    if (insertCheapest(fresh, byQuantity(problem, all),
                       std::vector<char>(problem.depots.size(), 0))) {
        fresh.compact();
        if (fresh.feasible()) return fresh;
    }
    return std::nullopt;
}

void takeOut(RouteSet& set, const std::vector<int>& tasks) {
    for (int t : tasks)
        if (set.routeOf[static_cast<std::size_t>(t)] >= 0) applyRemoval(set, t);
}

// A seed task and the tasks near it, found through the neighbour lists.
std::vector<int> relatedTasks(const Neighbourhood& neighbourhood, int count, RandomStream& random) {
    const int total = static_cast<int>(neighbourhood.next.size());
    std::vector<char> taken(static_cast<std::size_t>(total), 0);
    std::vector<int> chosen{random.below(total)};
    taken[static_cast<std::size_t>(chosen[0])] = 1;
    for (std::size_t k = 0; k < chosen.size() && static_cast<int>(chosen.size()) < count; ++k) {
        const auto& near = random.below(2) == 0 ? neighbourhood.next : neighbourhood.previous;
        for (int v : near[static_cast<std::size_t>(chosen[k])]) {
            if (taken[static_cast<std::size_t>(v)] || random.below(3) == 0) continue;
            taken[static_cast<std::size_t>(v)] = 1;
            chosen.push_back(v);
            if (static_cast<int>(chosen.size()) >= count) break;
        }
    }
    return chosen;
}

std::vector<int> randomTasks(int total, int count, RandomStream& random) {
    std::vector<int> chosen;
    for (int k = 0; k < count; ++k)
        chosen.push_back(random.below(total));
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

void shuffle(std::vector<int>& items, RandomStream& random) {
    for (std::size_t k = items.size(); k > 1; --k)
        std::swap(items[k - 1], items[static_cast<std::size_t>(random.below(static_cast<int>(k)))]);
}

// Empties every route of one open depot and places the tasks elsewhere.
bool closeDepot(RouteSet& set, RandomStream& random, std::vector<int>& loose) {
    std::vector<int> open;
    for (std::size_t h = 0; h < set.depotRoutes.size(); ++h)
        if (set.depotRoutes[h] > 0) open.push_back(static_cast<int>(h));
    if (open.size() < 2 && set.problem().depots.size() < 2) return false;
    const int closed = open[static_cast<std::size_t>(random.below(static_cast<int>(open.size())))];
    for (const Route& route : set.routes)
        if (!route.empty() && route.depot == closed)
            loose.insert(loose.end(), route.tasks.begin(), route.tasks.end());
    takeOut(set, loose);
    std::vector<char> forbidden(set.problem().depots.size(), 0);
    forbidden[static_cast<std::size_t>(closed)] = 1;
    return insertCheapest(set, byQuantity(set.problem(), loose), forbidden);
}

// Moves the route that is cheapest to move onto a closed depot there.
bool openDepot(RouteSet& set, RandomStream& random) {
    std::vector<int> closed;
    for (std::size_t h = 0; h < set.depotRoutes.size(); ++h)
        if (set.depotRoutes[h] == 0) closed.push_back(static_cast<int>(h));
    if (closed.empty()) return false;
    const int depot =
        closed[static_cast<std::size_t>(random.below(static_cast<int>(closed.size())))];
    double best = kInfeasible;
    int bestRoute = -1;
    for (std::size_t r = 0; r < set.routes.size(); ++r) {
        const double price = priceDepotChange(set, static_cast<int>(r), depot);
        if (price < best) {
            best = price;
            bestRoute = static_cast<int>(r);
        }
    }
    if (bestRoute < 0) return false;
    applyDepotChange(set, bestRoute, depot);
    return true;
}

bool perturb(RouteSet& set, const Neighbourhood& neighbourhood, RandomStream& random,
             const SearchParameters& parameters) {
    const int total = static_cast<int>(set.problem().tasks.size());
    const int weights = parameters.weightOpenDepot + parameters.weightCloseDepot +
                        parameters.weightRandomRemoval + parameters.weightRelatedRemoval;
    if (weights == 0) return false;
    int kind = random.below(weights);
    if ((kind -= parameters.weightOpenDepot) < 0) return openDepot(set, random);
    std::vector<int> loose;
    if ((kind -= parameters.weightCloseDepot) < 0) return closeDepot(set, random, loose);
    const bool randomly = (kind -= parameters.weightRandomRemoval) < 0;
    const int share = static_cast<int>(total * parameters.removalShare);
    const int most = std::max(4, std::min(share, parameters.removalMost));
    const int count = parameters.removalLeast + random.below(most);
    loose =
        randomly ? randomTasks(total, count, random) : relatedTasks(neighbourhood, count, random);
    takeOut(set, loose);
    if (random.below(2) == 0)
        shuffle(loose, random);
    else
        loose = byQuantity(set.problem(), loose);
    return insertCheapest(set, loose, std::vector<char>(set.problem().depots.size(), 0));
}

SearchResult resultOf(const RouteSet& set) {
    SearchResult result;
    result.found = true;
    result.cost = set.cost();
    for (const Route& route : set.routes)
        if (!route.empty()) result.routes.push_back({route.depot, route.tasks});
    return result;
}

SearchMoment momentOf(const SearchClock& clock, long round) {
    return {round, clock.wallSeconds(), clock.cpuSeconds()};
}

std::optional<StopReason> limitReached(const SearchOptions& options, const SearchClock& clock,
                                       long round) {
    if (options.stopRequest != nullptr && options.stopRequest->load(std::memory_order_relaxed))
        return StopReason::StopRequest;
    if (options.rounds > 0 && round >= options.rounds) return StopReason::Rounds;
    if (options.timeLimit > 0 && clock.wallSeconds() >= options.timeLimit)
        return StopReason::WallTime;
    if (options.cpuTimeLimit > 0 && clock.cpuSeconds() >= options.cpuTimeLimit)
        return StopReason::CpuTime;
    return std::nullopt;
}

std::int64_t inCents(double cost) {
    return std::llround(cost * 100);
}

} // namespace

const char* stopReasonName(StopReason reason) {
    switch (reason) {
    case StopReason::Rounds:
        return "rounds";
    case StopReason::WallTime:
        return "wall_time";
    case StopReason::CpuTime:
        return "cpu_time";
    case StopReason::StopRequest:
        return "stop_request";
    case StopReason::NothingToDo:
        break;
    }
    return "nothing_to_do";
}

SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options) {
    return runSearch(problem, paths, options, SearchClock());
}

SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options, const SearchClock& clock) {
    RandomStream random(options.seed);
    const SearchParameters& parameters = options.parameters;
    const Neighbourhood neighbourhood = buildNeighbourhood(problem, paths, parameters.neighbours);
    SearchEffort effort;
    const auto finish = [&](SearchResult result, StopReason reason) {
        effort.stoppedBy = reason;
        effort.seconds = clock.wallSeconds();
        effort.cpuSeconds = clock.cpuSeconds();
        result.effort = std::move(effort);
        return result;
    };

    std::optional<RouteSet> current;
    for (int attempt = 0; attempt < parameters.constructionAttempts && !current; ++attempt)
        current = construct(problem, paths, random, attempt, parameters.depotRoom);
    if (!current) return finish({}, StopReason::NothingToDo);
    descend(*current, neighbourhood, random);
    RouteSet best = *current;
    effort.firstFeasible = effort.best = momentOf(clock, 0);
    effort.improvements.push_back({effort.best, inCents(best.cost())});
    if (problem.tasks.empty()) return finish(resultOf(best), StopReason::NothingToDo);

    long round = 0, sinceGain = 0;
    double lastReport = 0;
    std::optional<StopReason> stop;
    while (!(stop = limitReached(options, clock, round))) {
        ++round;
        ++sinceGain;
        if (sinceGain > parameters.restartRounds) {
            current = best;
            sinceGain = 0;
        }
        RouteSet candidate = *current;
        if (!perturb(candidate, neighbourhood, random, parameters)) continue;
        descend(candidate, neighbourhood, random);
        if (!candidate.feasible()) continue;
        const double cost = candidate.cost();
        if (cost < best.cost() - 1e-7) {
            best = candidate;
            sinceGain = 0;
            effort.best = momentOf(clock, round);
            effort.improvements.push_back({effort.best, inCents(cost)});
        }
        if (cost < current->cost() * (1 + parameters.acceptance)) current = std::move(candidate);
        if (options.progress && clock.wallSeconds() - lastReport > 0.25) {
            lastReport = clock.wallSeconds();
            options.progress({round, lastReport, best.cost()});
        }
    }
    effort.rounds = round;
    return finish(resultOf(best), *stop);
}

} // namespace lrp::solve
