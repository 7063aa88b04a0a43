#pragma once
// A neighbourhood of the local search as one object: it finds a move that
// lowers the cost at a place the descent hands it (a pair of tasks, one
// task, or one route), prices it exactly, and applies it. The search keeps
// counters per operator. A new move is a class like these in a file of its
// own, registered in move_registry.cpp.
#include "solve/moves.hpp"
#include "solve/route_set.hpp"
#include "solve/search_effort.hpp"

#include <array>
#include <string_view>

namespace lrp::solve {

// Where the descent looks.
enum class AnchorKind {
    TaskPair, // moves that make task `first`'s end lead to task `second`'s start
    Task,     // moves of task `first` alone
    Route,    // moves of route `first` as a whole
};

struct Anchor {
    int first = -1;
    int second = -1;
};

// A move found by an operator: its exact price and what its apply needs.
struct Move {
    Cents delta = 0;
    std::array<int, 5> at{}; // the operator's own description
};

class MoveOperator {
public:
    virtual ~MoveOperator() = default;
    virtual std::string_view name() const = 0;
    virtual AnchorKind anchor() const = 0;
    // Looks at the operator's moves at `at`, in its own order, for one priced
    // below `below`; fills `move` with the first found and returns true.
    // Every move priced counts in stats.tried, those below zero in
    // stats.improving. A move that cannot come below `below` may be given up
    // before its full price is worked out.
    virtual bool price(const RouteSet& set, const Anchor& at, Cents below, Move& move,
                       OperatorStats& stats) const = 0;
    // Applies a move `price` found on this same set, unchanged since.
    virtual void apply(RouteSet& set, const Move& move) const = 0;
};

} // namespace lrp::solve
