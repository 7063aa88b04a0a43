#pragma once
// JitterNodes: moves every street node a short random way off its grid
// position, so that streets are not perfectly straight.
#include "model/random_source.hpp"
#include "model/store.hpp"

namespace lrp {

// Changes Coord[1..NbNodes] only; draws exactly 4 per node.
void JitterNodes(Store& store, RandomSource& random);

} // namespace lrp
