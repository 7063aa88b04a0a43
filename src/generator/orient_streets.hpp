#pragma once
// OrientStreets: turns streets one-way at random while every node still
// reaches every other, and builds the successor lists.
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <functional>

namespace lrp {

using ProgressCallback = std::function<void(int position)>;

// Rewrites Succ/NbSucc of nodes 1..NbNodes from LinkCost, ascending.
void RebuildSuccLists(Store& store);

// Whether the successor lists already describe LinkCost exactly as
// RebuildSuccLists would write them (the pipeline builds them from the links
// it laid, which spares a pass over the whole matrix).
enum class SuccListsState { Stale, Current };

// Throws FatalError when the street graph is not strongly connected at the end.
void OrientStreets(Store& store, RandomSource& random, float p1dir,
                   const ProgressCallback& progress = {},
                   SuccListsState listsState = SuccListsState::Stale);

} // namespace lrp
