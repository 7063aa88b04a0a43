#pragma once
// A bound read from a file (the cache, a set's bounds.json) is checked where
// it is used: its own SHA-256 proves only that the file was not damaged by
// accident, not that the number is a bound. What can be checked without
// computing it again: its parts add up, and no plan the checker accepts
// costs less.
#include "problem/cents.hpp"
#include "solve/solver.hpp"

#include <string>

namespace lrp::bounds {

// "" when the bound's parts add up to it (exactly for the separate bounds and
// a finished relaxation, below it for an unfinished one) and agree with the
// relaxation kept beside it; else what does not add up.
std::string partsFault(const solve::KnownBound& known);

// "" when a plan of `cost` that the checker accepts is at or above `bound`;
// else why the bound is none.
std::string costFault(const solve::LowerBound& bound, problem::Cents cost);

// The warning for a bound of `file` that fails a check: named, and what
// happens instead ("computed again", "not used").
std::string droppedBoundWarning(const std::string& file, const std::string& fault,
                                const char* instead);

} // namespace lrp::bounds
