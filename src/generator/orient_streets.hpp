#pragma once
// OrientStreets: turns streets one-way at random while every node still
// reaches every other, and builds the successor lists.
#include "model/random_source.hpp"
#include "model/store.hpp"

#include <functional>

namespace lrp {

using ProgressCallback = std::function<void(int position)>;

// Throws FatalError when the street graph is not strongly connected at the end.
void OrientStreets(Store& store, RandomSource& random, float p1dir,
                   const ProgressCallback& progress = {});

} // namespace lrp
