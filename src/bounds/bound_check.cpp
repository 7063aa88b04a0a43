/*
 * Checks bounds by arithmetic alone and reports a mismatch as text, so that an empty string means
 * the check passed. partsFault compares a bound with its own parts and with the relaxation kept
 * beside it, while costFault compares it with the cost of a plan. Either text can be handed to
 * droppedBoundWarning, which puts the file's name before it and the consequence after it.
 */
#include "bounds/bound_check.hpp"

namespace lrp::bounds {

namespace {

using problem::Cents;
using problem::formatCents;

std::string sumText(Cents opening, Cents vehicles, Cents length) {
    return "opening " + formatCents(opening) + " + vehicles " + formatCents(vehicles) +
           " + length " + formatCents(length);
}

} // namespace

std::string partsFault(const solve::KnownBound& known) {
    const solve::LowerBound& b = known.bound;
    const Cents parts = b.opening + b.vehicles + b.length;
    const bool recorded = b.source == solve::BoundSource::Recorded;
    // Strictly below is asked for here: with proven 1000, an unfinished or recorded bound passes
    // with parts of 990 but fails with 1000, while the other two sources need exactly 1000.
    const bool unfinished = recorded || b.source == solve::BoundSource::RelaxationUnfinished;
    // An unfinished relaxation, or a bound proven elsewhere, proves more than
    // the parts it keeps.
    if (unfinished ? parts >= b.proven : parts != b.proven)
        return "its lower bound " + formatCents(b.proven) + " is not what its parts give (" +
               sumText(b.opening, b.vehicles, b.length) + ")";
    if (const std::optional<solve::RelaxationBound>& r = known.relaxation) {
        // An unsolved relaxation skips the sum but is still compared with the bound below.
        if (r->solved && r->opening + r->vehicles + r->length != r->proven)
            return "its relaxation's bound " + formatCents(r->proven) +
                   " is not what its parts give (" + sumText(r->opening, r->vehicles, r->length) +
                   ")";
        // The bound is the stronger of the separate bounds and the relaxation's.
        if (r->proven > b.proven)
            return "its lower bound " + formatCents(b.proven) + " is below its relaxation's " +
                   formatCents(r->proven);
    }
    // Separate and recorded bounds may stand above the relaxation's; the two relaxation sources
    // must equal it, so for them a missing relaxation is a fault too.
    if (b.source != solve::BoundSource::Separate && !recorded &&
        (!known.relaxation || known.relaxation->proven != b.proven))
        return "its lower bound " + formatCents(b.proven) +
               " says it is the relaxation's, which gives another";
    return "";
}

std::string costFault(const solve::LowerBound& bound, Cents cost) {
    // Equality passes: a plan that costs exactly the bound is an optimal one.
    if (bound.proven <= cost) return "";
    return "its lower bound " + formatCents(bound.proven) + " is above the cost " +
           formatCents(cost) + " of a plan the checker accepts";
}

std::string droppedBoundWarning(const std::string& file, const std::string& fault,
                                const char* instead) {
    return file + ": " + fault + "; the bound is not used, " + instead;
}

} // namespace lrp::bounds
