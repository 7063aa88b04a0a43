/*
 * Maps eight slider positions to twelve probabilities: the first four sliders set two fields each,
 * the last four one each.
 */
#include "model/generation_parameters.hpp"

#include "model/errors.hpp"

namespace lrp {

float sliderProbability(int position) {
    if (position < kSliderMin || position > kSliderMax) throw RangeError();
    // Position 3 gives 15 / 100 = 0.15, and the ends 0 and 20 give exactly 0 and 1. The product is
    // exact, so only the division and the narrowing to float round.
    const long double value = static_cast<long double>(position) * 5.0L / 100.0L;
    return static_cast<float>(value);
}

// The order of the positions is the contract. Every field is overwritten, so the struct's defaults
// do not survive: sliders at 10 give 0.5 throughout, not 0.1 or 0.2. One position out of range
// throws, and nothing is returned.
GenerationParameters parametersFromSliders(const SliderPositions& positions) {
    GenerationParameters p;
    p.pCutY = sliderProbability(positions[0]);
    p.pCutX = p.pCutY;
    p.pCutDiag = sliderProbability(positions[1]);
    p.pCutAnti = p.pCutDiag;
    p.pCutYCluster = sliderProbability(positions[2]);
    p.pCutXCluster = p.pCutYCluster;
    p.pCutDiagCluster = sliderProbability(positions[3]);
    p.pCutAntiCluster = p.pCutDiagCluster;
    p.p1dir = sliderProbability(positions[4]);
    p.prSide = sliderProbability(positions[5]);
    p.prNode = sliderProbability(positions[6]);
    p.pEdge = sliderProbability(positions[7]);
    return p;
}

} // namespace lrp
