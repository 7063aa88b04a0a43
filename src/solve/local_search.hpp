#pragma once
// Descent to a local optimum with the registered move operators: pair moves
// tried only towards each task's granular neighbours, moves of one task, then
// moves of whole routes. Counts what each operator tried and applied.
#include "solve/move_registry.hpp"
#include "solve/neighbourhood.hpp"
#include "solve/random_stream.hpp"
#include "solve/route_set.hpp"
#include "solve/search_effort.hpp"

#include <string_view>
#include <vector>

namespace lrp::solve {

// Throws std::logic_error naming `what` when the set's cost is not
// `expected`: a move priced otherwise than it changed the plan.
void checkCost(const RouteSet& set, Cents expected, std::string_view what);

class LocalSearch {
public:
    // `checkMoves`: compare every applied move's price with the cost change.
    LocalSearch(const Neighbourhood& neighbourhood, OperatorList operators, bool checkMoves);

    // Applies improving moves until none is left. Keeps a feasible set
    // feasible (under hard capacities).
    void descend(RouteSet& set, RandomStream& random);

    // One entry per operator, in registration order.
    const std::vector<OperatorStats>& stats() const { return stats_; }

private:
    bool improveTask(RouteSet& set, int u);
    bool improveRoutes(RouteSet& set);
    void apply(RouteSet& set, std::size_t op, const Move& move);

    const Neighbourhood& neighbourhood_;
    OperatorList operators_;
    bool checkMoves_;
    std::vector<OperatorStats> stats_;
    std::vector<int> order_;
};

// Puts every unrouted task at its cheapest feasible place, in the given order;
// tasks on `forbidden` depots' routes are not placed there. False when some
// task fits nowhere. `checkMoves` as above.
bool insertCheapest(RouteSet& set, const std::vector<int>& order,
                    const std::vector<char>& forbidden, bool checkMoves = false);

} // namespace lrp::solve
