/*
 * Maps each finding kind to the fixed name that the JSON report writes as its "kind". The names
 * are part of that output, so changing one changes what readers of the report see. The strings are
 * literals: they stay valid for the whole run and must not be freed.
 */
#include "evaluate/findings.hpp"

namespace lrp::evaluate {

const char* kindName(FindingKind kind) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point to
    // a kind added to the enum but not here.
    switch (kind) {
    case FindingKind::CountMismatch:
        return "CountMismatch";
    case FindingKind::MissingRoute:
        return "MissingRoute";
    case FindingKind::NodeOutsideInstance:
        return "NodeOutsideInstance";
    case FindingKind::EmptyRoute:
        return "EmptyRoute";
    case FindingKind::NoSuchDepot:
        return "NoSuchDepot";
    case FindingKind::NotStartingAtDepot:
        return "NotStartingAtDepot";
    case FindingKind::NotEndingAtDepot:
        return "NotEndingAtDepot";
    case FindingKind::LegCompleted:
        return "LegCompleted";
    case FindingKind::LegUnreachable:
        return "LegUnreachable";
    case FindingKind::NotATaskNode:
        return "NotATaskNode";
    case FindingKind::ServesUnvisitedNode:
        return "ServesUnvisitedNode";
    case FindingKind::TaskUnserved:
        return "TaskUnserved";
    case FindingKind::TaskServedTwice:
        return "TaskServedTwice";
    case FindingKind::NotARequiredSide:
        return "NotARequiredSide";
    case FindingKind::SideNotDriven:
        return "SideNotDriven";
    case FindingKind::RequiredSideUndriven:
        return "RequiredSideUndriven";
    case FindingKind::RouteOverloaded:
        return "RouteOverloaded";
    case FindingKind::RouteTooLong:
        return "RouteTooLong";
    case FindingKind::DepotOverloaded:
        return "DepotOverloaded";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

} // namespace lrp::evaluate
