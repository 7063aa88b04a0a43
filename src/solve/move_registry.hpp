#pragma once
// The move operators the descent tries, in the order it tries them.
#include "solve/move_operator.hpp"

#include <memory>
#include <vector>

namespace lrp::solve {

using OperatorList = std::vector<std::unique_ptr<MoveOperator>>;

OperatorList standardOperators();

} // namespace lrp::solve
