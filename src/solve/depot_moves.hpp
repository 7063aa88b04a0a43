#pragma once
// Changes of the set of open depots, tried systematically: close an open
// depot, open a closed one, or swap the two. Each is first priced roughly
// from the opening costs and from moving whole routes between depots; the
// search then tries the most promising ones for a few rounds each.
#include "solve/route_set.hpp"

#include <vector>

namespace lrp::solve {

struct DepotMove {
    int close = -1; // depot index closed, -1: none
    int open = -1;  // depot index opened, -1: none
    Cents estimate = 0;
};

// Every close, open and swap for the open depots of `plan`, cheapest
// estimate first (ties in depot order).
std::vector<DepotMove> rankDepotMoves(const RouteSet& plan);

// Applies the move to `plan`: a closed depot's routes go whole to the opened
// depot or to the open depot nearest them, within capacities where they can,
// the rest of their tasks by cheapest insertion; an opened depot takes the
// routes that come cheaper from it. False when some task fits nowhere.
bool applyDepotMove(RouteSet& plan, const DepotMove& move, bool checkMoves);

} // namespace lrp::solve
