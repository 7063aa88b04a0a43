/*
 * Looks for a cheap plan of routes by building one, descending to a local optimum, then repeatedly
 * disturbing a copy of the current plan and descending again. runSearch creates a Search for a
 * single run; the free functions above it build, disturb and convert plans but keep no state. A
 * round either drops its copy or lets it become the current plan, the best plan or both, so a
 * failed disturbance needs no undoing. Random choices share one seeded stream, so adding or
 * reordering draws changes the later course of a run. Excess over capacity is either forbidden or
 * priced by weights that are adjusted as rounds pass.
 */
#include "solve/search.hpp"

#include "solve/acceptance.hpp"
#include "solve/construction.hpp"
#include "solve/depot_moves.hpp"
#include "solve/local_search.hpp"
#include "solve/move_registry.hpp"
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

// Heaviest first, so bulky tasks are placed while the routes still have room. Ties keep their
// incoming order: quantities 5, 9, 5 for tasks 0, 1, 2 give 1, 0, 2.
std::vector<int> byQuantity(const RoutingProblem& problem, std::vector<int> tasks) {
    std::stable_sort(tasks.begin(), tasks.end(), [&](int a, int b) {
        return problem.tasks[static_cast<std::size_t>(a)].quantity >
               problem.tasks[static_cast<std::size_t>(b)].quantity;
    });
    return tasks;
}

// Attempt 0 draws nothing and is fully determined by the problem; later attempts add noise and ask
// for more depot room, so a retry differs from the one that failed. With depotRoom 1.0, attempt 3
// asks for 1.3.
std::optional<RouteSet> construct(const RoutingProblem& problem, const ShortestPaths& paths,
                                  RandomStream& random, int attempt, double depotRoom) {
    RandomStream* noise = attempt == 0 ? nullptr : &random;
    RouteSet set(problem, paths);
    const double room = depotRoom + 0.1 * attempt;
    const std::vector<char> open = chooseOpenDepots(problem, room, noise);
    int start = 0;
    // Needs at least one open depot, as nothing else ends this loop. The tour starts at the open
    // depot with the lowest index.
    while (!open[static_cast<std::size_t>(start)])
        ++start;
    const std::vector<int> tour =
        giantTour(problem, paths, problem.depots[static_cast<std::size_t>(start)].node, noise);
    // A failed split may leave the set partly filled, so the fallback below starts from a fresh
    // one.
    if (splitTour(set, tour, open)) return set;
    // Place every task one by one instead, the heaviest first.
    RouteSet fresh(problem, paths);
    std::vector<int> all(problem.tasks.size());
    std::iota(all.begin(), all.end(), 0);
    // The flags mark forbidden depots; all zero lets insertion use depots that chooseOpenDepots
    // left closed.
    if (insertCheapest(fresh, byQuantity(problem, all),
                       std::vector<char>(problem.depots.size(), 0))) {
        fresh.compact();
        if (fresh.feasible()) return fresh;
    }
    return std::nullopt;
}

// A plan from exactly the `open` depots: a giant tour cut into routes, or
// every task placed by cheapest insertion.
std::optional<RouteSet> planFrom(const RoutingProblem& problem, const ShortestPaths& paths,
                                 const std::vector<char>& open) {
    // With no depot open there is no node to start the tour from, so the caller gets no plan.
    const auto first = std::find(open.begin(), open.end(), 1);
    if (first == open.end()) return std::nullopt;
    RouteSet set(problem, paths);
    // Limits the plan to the given depots; the caller lifts this if later moves may go beyond
    // them.
    set.usable = open;
    const int start = problem.depots[static_cast<std::size_t>(first - open.begin())].node;
    if (splitTour(set, giantTour(problem, paths, start, nullptr), open)) return set;
    RouteSet fresh(problem, paths);
    fresh.usable = open;
    std::vector<int> all(problem.tasks.size());
    std::iota(all.begin(), all.end(), 0);
    std::vector<char> closed(open.size());
    // insertCheapest takes the depots to avoid, so the flags are inverted: open 1, 0, 1 becomes
    // closed 0, 1, 0.
    for (std::size_t h = 0; h < open.size(); ++h)
        closed[h] = open[h] ? 0 : 1;
    if (!insertCheapest(fresh, byQuantity(problem, all), closed)) return std::nullopt;
    fresh.compact();
    if (!fresh.feasible()) return std::nullopt;
    return fresh;
}

// Tasks that are in no route are skipped, so a list may name tasks already out.
void takeOut(RouteSet& set, const std::vector<int>& tasks) {
    for (int t : tasks)
        if (set.routeOf[static_cast<std::size_t>(t)] >= 0) applyRemoval(set, t);
}

// A seed task and the tasks near it, found through the neighbour lists.
std::vector<int> relatedTasks(const Neighbourhood& neighbourhood, int count, RandomStream& random) {
    // Grows outwards from the seed: `chosen` is both the result and the queue, and k walks it
    // while it grows. Each visited task contributes from its next or previous list, picked by a
    // coin flip, and a neighbour is passed over one time in three so that the same seed task gives
    // different groups. Fewer than `count` tasks come back if the queue runs dry.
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

// Draws with repetition and then drops duplicates, so fewer than `count` may come back: 3, 7, 3,
// 1, 7 yields 1, 3, 7. The sort is needed because unique only removes equal neighbours.
std::vector<int> randomTasks(int total, int count, RandomStream& random) {
    std::vector<int> chosen;
    for (int k = 0; k < count; ++k)
        chosen.push_back(random.below(total));
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// Fisher-Yates from the back: each step swaps the last unsettled item with one drawn from the
// first k, itself included. Lists of zero or one item draw nothing.
void shuffle(std::vector<int>& items, RandomStream& random) {
    for (std::size_t k = items.size(); k > 1; --k)
        std::swap(items[k - 1], items[static_cast<std::size_t>(random.below(static_cast<int>(k)))]);
}

// Empties every route of one open depot and places the tasks elsewhere.
bool closeDepot(RouteSet& set, RandomStream& random, std::vector<int>& loose, bool check) {
    std::vector<int> open;
    for (std::size_t h = 0; h < set.depotRoutes.size(); ++h)
        if (set.depotRoutes[h] > 0) open.push_back(static_cast<int>(h));
    // A sole open depot can still be closed when the problem has another to take its tasks.
    if (open.size() < 2 && set.problem().depots.size() < 2) return false;
    const int closed = open[static_cast<std::size_t>(random.below(static_cast<int>(open.size())))];
    for (const Route& route : set.routes)
        if (!route.empty() && route.depot == closed)
            loose.insert(loose.end(), route.tasks.begin(), route.tasks.end());
    // The tasks are gathered first and removed afterwards, because removal changes the routes
    // walked above.
    takeOut(set, loose);
    std::vector<char> forbidden(set.problem().depots.size(), 0);
    forbidden[static_cast<std::size_t>(closed)] = 1;
    // On failure the set is left with tasks unplaced; the caller must discard it.
    return insertCheapest(set, byQuantity(set.problem(), loose), forbidden, check);
}

// Moves the route that is cheapest to move onto a closed depot there.
bool openDepot(RouteSet& set, RandomStream& random, bool check) {
    std::vector<int> closed;
    for (std::size_t h = 0; h < set.depotRoutes.size(); ++h)
        if (set.depotRoutes[h] == 0) closed.push_back(static_cast<int>(h));
    if (closed.empty()) return false;
    const int depot =
        closed[static_cast<std::size_t>(random.below(static_cast<int>(closed.size())))];
    Cents best = kInfeasible;
    int bestRoute = -1;
    for (std::size_t r = 0; r < set.routes.size(); ++r) {
        // The price is the change in plan cost, and the lowest is taken even when positive, since
        // this step is meant to leave a local optimum. Prices 300, -50 and 120 select the second
        // route; on a tie the earlier route stays.
        const Cents price = priceDepotChange(set, static_cast<int>(r), depot);
        if (price < best) {
            best = price;
            bestRoute = static_cast<int>(r);
        }
    }
    if (bestRoute < 0) return false;
    // The cost must be read before the move is applied, and only when checking is on.
    const Cents before = check ? set.cost() : 0;
    applyDepotChange(set, bestRoute, depot);
    if (check) checkCost(set, before + best, "opening a depot");
    return true;
}

// Returns false when nothing could be done or some task found no place; the plan may then be
// incomplete and must not be used.
bool perturb(RouteSet& set, const Neighbourhood& neighbourhood, RandomStream& random,
             const SearchParameters& parameters, bool check) {
    const int total = static_cast<int>(set.problem().tasks.size());
    const int weights = parameters.weightOpenDepot + parameters.weightCloseDepot +
                        parameters.weightRandomRemoval + parameters.weightRelatedRemoval;
    // With no weight at all there is nothing to draw from.
    if (weights == 0) return false;
    // Each weight is subtracted in turn and the first to take the draw below zero wins. With
    // weights 1, 1, 4, 4 a draw of 5 becomes 4, then 3, then -1, which selects random removal. A
    // weight of 0 can never win.
    int kind = random.below(weights);
    if ((kind -= parameters.weightOpenDepot) < 0) return openDepot(set, random, check);
    std::vector<int> loose;
    if ((kind -= parameters.weightCloseDepot) < 0) return closeDepot(set, random, loose, check);
    const bool randomly = (kind -= parameters.weightRandomRemoval) < 0;
    const int share = static_cast<int>(total * parameters.removalShare);
    // At least 4 from the share on small instances, but never beyond removal_most.
    const int most = std::min(std::max(4, share), parameters.removalMost);
    // With 100 tasks, a share of 0.1 and removalMost of at least 10, `most` is 10 and the count is
    // removalLeast plus 0 to 9.
    const int count = parameters.removalLeast + random.below(most);
    loose =
        randomly ? randomTasks(total, count, random) : relatedTasks(neighbourhood, count, random);
    takeOut(set, loose);
    // Varying the insertion order lets the same removed tasks end up in different plans.
    if (random.below(2) == 0)
        shuffle(loose, random);
    else
        loose = byQuantity(set.problem(), loose);
    return insertCheapest(set, loose, std::vector<char>(set.problem().depots.size(), 0), check);
}

// Empty routes are left out, so positions in the result can differ from route indices in the set.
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
    // When several limits are reached together, the first tested here is the one reported. Relaxed
    // order is enough because the flag carries no other data with it.
    if (options.stopRequest != nullptr && options.stopRequest->load(std::memory_order_relaxed))
        return StopReason::StopRequest;
    if (options.rounds > 0 && round >= options.rounds) return StopReason::Rounds;
    if (options.timeLimit > 0 && clock.wallSeconds() >= options.timeLimit)
        return StopReason::WallTime;
    if (options.cpuTimeLimit > 0 && clock.cpuSeconds() >= options.cpuTimeLimit)
        return StopReason::CpuTime;
    return std::nullopt;
}

// How much of the first limit to be reached is spent, from 0 to 1; 0 with
// no limit.
double spentShare(const SearchOptions& options, const SearchClock& clock, long round) {
    // The largest share counts: 250 of 1000 rounds and 30 of 60 seconds give 0.5.
    double share = 0;
    if (options.rounds > 0) share = std::max(share, static_cast<double>(round) / options.rounds);
    if (options.timeLimit > 0) share = std::max(share, clock.wallSeconds() / options.timeLimit);
    if (options.cpuTimeLimit > 0)
        share = std::max(share, clock.cpuSeconds() / options.cpuTimeLimit);
    return share;
}

} // namespace

// There is no default case, so a compiler can warn when a new reason lacks a name.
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
    case StopReason::Optimal:
        return "optimal";
    case StopReason::NothingToDo:
        break;
    }
    return "nothing_to_do";
}

SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options) {
    // The temporary clock lives until the call returns, which matters because Search keeps only a
    // reference to it. Limits count from this point.
    return runSearch(problem, paths, options, SearchClock(), nullptr);
}

namespace {

// One run: the plans it holds and how it moves between them.
class Search {
public:
    // Members are initialised in the order they are declared: parameters_ must precede
    // neighbourhood_, and neighbourhood_ must precede localSearch_, which uses it.
    Search(const RoutingProblem& problem, const ShortestPaths& paths, const SearchOptions& options,
           const SearchClock& clock, Relaxation* relaxation,
           const std::function<bool(Cents)>& atBound)
        : problem_(problem), paths_(paths), options_(options), parameters_(options.parameters),
          clock_(clock), relaxation_(relaxation), atBound_(atBound), random_(options.seed),
          neighbourhood_(buildNeighbourhood(problem, paths, parameters_.neighbours)),
          localSearch_(neighbourhood_, standardOperators(), options.checkMoves) {}

    SearchResult run() {
        for (int attempt = 0; attempt < parameters_.constructionAttempts && !current_; ++attempt)
            current_ = construct(problem_, paths_, random_, attempt, parameters_.depotRoom);
        // The empty result keeps `found` false, which sets it apart from a problem without tasks.
        if (!current_) return finish({}, StopReason::NothingToDo);
        localSearch_.descend(*current_, random_);
        // The best plan is stored before any excess weights are set, so the search has a plan to
        // return before it starts allowing excess.
        best_ = *current_;
        effort_.firstFeasible = effort_.best = momentOf(clock_, 0);
        effort_.improvements.push_back({effort_.best, best_->cost()});
        // Must come before the rounds, which draw task indices and need at least one task.
        if (problem_.tasks.empty()) return finish(resultOf(*best_), StopReason::NothingToDo);
        if (parameters_.excessWeight > 0) {
            weights_ = {parameters_.excessWeight, parameters_.excessWeight};
            current_->weights = weights_;
        }
        if (parameters_.relaxationStart && relaxation_ != nullptr) startFromRelaxation();
        long round = 0;
        std::optional<StopReason> stop;
        while (!(stop = limitReached(options_, clock_, round))) {
            if (bestAtBound()) {
                stop = StopReason::Optimal;
                break;
            }
            ++round;
            if (parameters_.depotTrialEvery > 0 && round % parameters_.depotTrialEvery == 0)
                startDepotTrial(round);
            // Starting is tried before ending, so a trial due in the very round the old one ends
            // is skipped.
            if (trialEnd_ > 0 && round > trialEnd_) endDepotTrial();
            if (!fixed_ && parameters_.fixDepotsAt > 0 &&
                spentShare(options_, clock_, round) >= parameters_.fixDepotsAt)
                fixDepots(round);
            runRound(round);
        }
        effort_.rounds = round;
        return finish(resultOf(*best_), *stop);
    }

private:
    // Testing the route weight is enough, as both weights are set together.
    bool penalised() const { return weights_.route != ExcessWeights::kForbidden; }

    // Asked once per new best: no round can find a cheaper plan than one at
    // the bound.
    bool bestAtBound() {
        // The initial -1 equals no plan's cost, so the first plan is asked about too.
        if (!atBound_ || best_->cost() == askedCost_) return false;
        askedCost_ = best_->cost();
        return atBound_(askedCost_);
    }

    void runRound(long round) {
        // Counts rounds since the last new best, failed ones included. With restartRounds at 500,
        // the 501st such round starts again from the best plan.
        if (++sinceGain_ > parameters_.restartRounds) {
            current_ = best_;
            // The best plan carries the weights of the time it was stored, which may have been
            // rescaled since.
            current_->weights = weights_;
            sinceGain_ = 0;
        }
        RouteSet candidate = *current_;
        if (!perturb(candidate, neighbourhood_, random_, fixed_ ? fixedParameters_ : parameters_,
                     options_.checkMoves))
            return;
        localSearch_.descend(candidate, random_);
        bool feasible = candidate.feasible();
        if (penalised()) {
            // Only half of the plans over capacity are repaired; the others may go on as they are,
            // so the search can pass through them.
            if (!feasible && random_.below(2) == 0) feasible = repair(candidate);
            noteFeasibility(feasible);
        }
        if (!feasible && !penalised()) return;
        const Cents cost = candidate.cost();
        // Only a feasible and strictly cheaper plan becomes the best. endDepotTrial relies on
        // this: an unchanged cost means no new best.
        if (feasible && cost < best_->cost()) {
            best_ = candidate;
            sinceGain_ = 0;
            effort_.best = momentOf(clock_, round);
            effort_.improvements.push_back({effort_.best, cost});
        }
        // Comes after the copy into best_, because the move empties the candidate.
        if (acceptable(cost, current_->cost(), acceptance(round))) current_ = std::move(candidate);
        if (options_.progress && clock_.wallSeconds() - lastReport_ > 0.25) {
            lastReport_ = clock_.wallSeconds();
            options_.progress({round, lastReport_, best_->cost()});
        }
    }

    // Goes on from a plan opening the depots of the relaxation's solution:
    // it weighs openings against the driving to the tasks and the vehicles
    // each depot needs, which the first plan's greedy choice does not.
    void startFromRelaxation() {
        // At most a quarter of the time left to the search.
        double seconds = 1e30;
        // With a 60 second limit and 20 spent, this allows 10. Without limits the huge starting
        // value stays.
        if (options_.timeLimit > 0)
            seconds = std::min(seconds, (options_.timeLimit - clock_.wallSeconds()) / 4);
        if (options_.cpuTimeLimit > 0)
            seconds = std::min(seconds, (options_.cpuTimeLimit - clock_.cpuSeconds()) / 4);
        if (seconds <= 0) return;
        const std::optional<RelaxationBound>& relaxed = relaxation_->result(seconds);
        if (!relaxed || relaxed->open.empty()) return;
        std::optional<RouteSet> start = planFrom(problem_, paths_, relaxed->open);
        if (!start) return;
        // Lifts the restriction planFrom set, so that descent and later rounds may use other
        // depots.
        start->usable.clear();
        localSearch_.descend(*start, random_);
        const Cents cost = start->cost();
        if (cost < best_->cost()) {
            best_ = *start;
            effort_.best = momentOf(clock_, 0);
            effort_.improvements.push_back({effort_.best, cost});
        }
        // The search goes on from this plan even if it is dearer than the best, which stays
        // stored.
        start->weights = weights_;
        current_ = std::move(start);
    }

    // Takes the next promising change of the open depots of the best plan and
    // searches from there for a few rounds. A trial that finds a new best
    // goes on from it; one that does not is given up at its end.
    void startDepotTrial(long round) {
        if (trialEnd_ > 0 || fixed_) return;
        // The ranking belongs to one best plan and is redone only when the best cost changes.
        // Until then each call resumes after the last move tried, and a used-up list starts no
        // more trials.
        if (trialBase_ != best_->cost()) {
            depotMoves_ = rankDepotMoves(*best_);
            nextDepotMove_ = 0;
            trialBase_ = best_->cost();
        }
        while (nextDepotMove_ < depotMoves_.size()) {
            const DepotMove move = depotMoves_[nextDepotMove_++];
            RouteSet start = *best_;
            start.weights = weights_;
            if (!applyDepotMove(start, move, options_.checkMoves)) continue;
            localSearch_.descend(start, random_);
            if (penalised() || start.feasible()) {
                beforeTrial_ = std::move(*current_);
                current_ = std::move(start);
                // A trial started in round 100 with depotTrialRounds 20 runs through round 120 and
                // is ended in round 121.
                trialEnd_ = round + parameters_.depotTrialRounds;
                trialBest_ = best_->cost();
                ++effort_.depotTrials;
                return;
            }
        }
    }

    // From now on only the best plan's open depots may hold routes, and no
    // depot is opened or closed on purpose: the rest of the search goes to
    // the routes.
    void fixDepots(long round) {
        // A running trial is settled first, so it is counted and cannot bring back its saved plan
        // later.
        if (trialEnd_ > 0) endDepotTrial();
        fixed_ = true;
        std::vector<char> usable(problem_.depots.size(), 0);
        for (std::size_t h = 0; h < usable.size(); ++h)
            usable[h] = best_->depotRoutes[h] > 0 ? 1 : 0;
        // Set on the best plan as well, because restarts copy it and would otherwise lose the
        // restriction.
        best_->usable = usable;
        current_ = best_;
        current_->weights = weights_;
        fixedParameters_ = parameters_;
        fixedParameters_.weightOpenDepot = 0;
        fixedParameters_.weightCloseDepot = 0;
        effort_.depotsFixed = momentOf(clock_, round);
    }

    // An unchanged best cost sends the search back to the plan set aside; otherwise it stays where
    // the trial led.
    void endDepotTrial() {
        if (best_->cost() == trialBest_)
            current_ = std::move(beforeTrial_);
        else
            ++effort_.depotTrialsAdopted;
        trialEnd_ = 0;
    }

    // The acceptance threshold, moving from `acceptance` to `acceptance_end`
    // as the limit is spent.
    double acceptance(long round) const {
        // A negative end value keeps the threshold constant. Otherwise it moves linearly: from
        // 0.02 to 0 with a quarter spent gives 0.015.
        if (parameters_.acceptanceEnd < 0) return parameters_.acceptance;
        // A round can run past a time limit, so the share is capped at 1.
        const double share = std::min(1.0, spentShare(options_, clock_, round));
        return parameters_.acceptance +
               (parameters_.acceptanceEnd - parameters_.acceptance) * share;
    }

    // A descent with the excess weighed ten times as much: often enough to
    // push the plan back within capacity.
    bool repair(RouteSet& candidate) {
        candidate.weights = {weights_.route * 10, weights_.depot * 10};
        localSearch_.descend(candidate, random_);
        // The usual weights return whatever the outcome, so the tenfold ones do not distort the
        // cost used for acceptance.
        candidate.weights = weights_;
        return candidate.feasible();
    }

    // Keeps about the wanted share of plans within capacity after descent:
    // the excess weighs more when too few are, less when more are.
    void noteFeasibility(bool feasible) {
        feasibleCount_ += feasible ? 1 : 0;
        if (++judgedCount_ < parameters_.weightUpdateRounds) return;
        // With 50 plans judged and a wanted share of 0.4, 15 feasible ones give 0.3 and a weight
        // of 100 rises to 125; 25 give 0.5 and it falls to 85. A share exactly on target also
        // lowers it.
        const double share = static_cast<double>(feasibleCount_) / judgedCount_;
        const double factor = share < parameters_.feasibleShare ? 1.25 : 0.85;
        const auto scaled = [&](Cents weight) {
            // Never below 1, as excess would cost nothing at zero.
            return std::max<Cents>(1, static_cast<Cents>(static_cast<double>(weight) * factor));
        };
        weights_ = {scaled(weights_.route), scaled(weights_.depot)};
        current_->weights = weights_;
        feasibleCount_ = judgedCount_ = 0;
    }

    SearchResult finish(SearchResult result, StopReason reason) {
        effort_.stoppedBy = reason;
        effort_.seconds = clock_.wallSeconds();
        effort_.cpuSeconds = clock_.cpuSeconds();
        effort_.operators = localSearch_.stats();
        // Moves the effort out, so this is the last step of a run.
        result.effort = std::move(effort_);
        return result;
    }

    const RoutingProblem& problem_;
    const ShortestPaths& paths_;
    const SearchOptions& options_;
    const SearchParameters& parameters_;
    const SearchClock& clock_;
    Relaxation* relaxation_;
    const std::function<bool(Cents)>& atBound_;
    Cents askedCost_ = -1;
    RandomStream random_;
    Neighbourhood neighbourhood_;
    LocalSearch localSearch_;
    // May exceed capacity while excess is priced.
    std::optional<RouteSet> current_;
    std::optional<RouteSet> best_; // within every limit
    ExcessWeights weights_;        // of the current plan and the candidates
    SearchEffort effort_;
    long sinceGain_ = 0;
    int feasibleCount_ = 0, judgedCount_ = 0;
    std::vector<DepotMove> depotMoves_; // ranked for the best plan of cost trialBase_
    std::size_t nextDepotMove_ = 0;
    Cents trialBase_ = -1;
    long trialEnd_ = 0; // the last round of the running trial; 0: none runs
    // The best cost when the running trial began.
    Cents trialBest_ = 0;
    std::optional<RouteSet> beforeTrial_;
    bool fixed_ = false; // the open depots are fixed
    SearchParameters fixedParameters_;
    double lastReport_ = 0;
};

} // namespace

SearchResult runSearch(const RoutingProblem& problem, const ShortestPaths& paths,
                       const SearchOptions& options, const SearchClock& clock,
                       Relaxation* relaxation, const std::function<bool(Cents)>& atBound) {
    return Search(problem, paths, options, clock, relaxation, atBound).run();
}

} // namespace lrp::solve
