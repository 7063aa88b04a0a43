#pragma once
// What the checker finds in a solution, one line each, naming the route and
// the position (1-based) it concerns.
#include <string>
#include <vector>

namespace lrp::evaluate {

enum class FindingKind {
    CountMismatch, // text: the count line and the numbers listed disagree
    MissingRoute,  // text: the file ends before the route
    NodeOutsideInstance,
    EmptyRoute,
    NoSuchDepot, // JSON: a depot number the instance does not have
    NotStartingAtDepot,
    NotEndingAtDepot,
    LegCompleted, // a note: the leg is driven along a shortest path
    LegUnreachable,
    NotATaskNode,        // JSON: a served node without quantity
    ServesUnvisitedNode, // JSON: a served node the route does not list
    TaskUnserved,
    TaskServedTwice,
    NotARequiredSide, // JSON: a served side that is no required side
    SideNotDriven,    // JSON: a served side the route does not drive
    RequiredSideUndriven,
    RouteOverloaded,
    RouteTooLong,
    DepotOverloaded,
};

struct Finding {
    FindingKind kind;
    int route = 0;    // 0: the solution as a whole
    int position = 0; // 0: the route as a whole
    std::string text; // the line shown to the user
};

// Every kind but a completed leg makes the solution infeasible.
inline bool makesInfeasible(FindingKind kind) {
    return kind != FindingKind::LegCompleted;
}

// "CountMismatch" and so on, for the JSON report.
const char* kindName(FindingKind kind);

} // namespace lrp::evaluate
