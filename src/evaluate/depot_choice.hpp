#pragma once
// Which depot a route belongs to when its solution does not name one and
// several depots stand on its first node.
#include "evaluate/evaluation.hpp"

namespace lrp::evaluate {

// Routes are taken by decreasing load (then route number); each goes to the
// lowest-numbered depot on its node that still has room, or, when none has,
// to the one with the most room left. Named routes keep their depots and
// count against them first.
void chooseSharedDepots(const problem::Problem& problem, const problem::Solution& solution,
                        std::vector<RouteFigures>& routes);

} // namespace lrp::evaluate
