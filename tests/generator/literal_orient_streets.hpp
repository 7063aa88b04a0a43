#pragma once
// The orientation stage written exactly as first described: copy the whole
// successor table for every test, search from every start node, rebuild the
// lists from the matrix after every linked pair. Far too slow for the program;
// kept as the reference the fast stage must agree with, draw for draw.
#include "generator/orient_streets.hpp"

namespace lrp::reference {

void LiteralOrientStreets(Store& store, RandomSource& random, float p1dir,
                          const ProgressCallback& progress = {});

} // namespace lrp::reference
