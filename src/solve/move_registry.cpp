#include "solve/move_registry.hpp"

namespace lrp::solve {

// Each defined in its own move_*.cpp.
std::unique_ptr<MoveOperator> makeRelocate();
std::unique_ptr<MoveOperator> makeTailExchange();
std::unique_ptr<MoveOperator> makeSwap();
std::unique_ptr<MoveOperator> makeNewRoute();
std::unique_ptr<MoveOperator> makeDepotChange();
std::unique_ptr<MoveOperator> makeReverse();
std::unique_ptr<MoveOperator> makeCrossReverse();

OperatorList standardOperators() {
    OperatorList operators;
    operators.push_back(makeRelocate());
    operators.push_back(makeTailExchange());
    operators.push_back(makeSwap());
    operators.push_back(makeNewRoute());
    operators.push_back(makeDepotChange());
    // Both find nothing unless legs cost the same both ways.
    operators.push_back(makeReverse());
    operators.push_back(makeCrossReverse());
    return operators;
}

} // namespace lrp::solve
