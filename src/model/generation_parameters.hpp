#pragma once
// The twelve generation probabilities and the rule that turns the eight slider
// positions into them.
#include <array>

namespace lrp {

inline constexpr int kSliderCount = 8;
inline constexpr int kSliderMin = 0;
inline constexpr int kSliderMax = 20;
inline constexpr int kSliderStart = 10;

using SliderPositions = std::array<int, kSliderCount>;

inline constexpr SliderPositions kDefaultSliders{10, 10, 10, 10, 10, 10, 10, 10};

struct GenerationParameters {
    float pCutY = 0.1f, pCutX = 0.1f, pCutDiag = 0.1f, pCutAnti = 0.1f;
    float pCutYCluster = 0.2f, pCutXCluster = 0.2f;
    float pCutDiagCluster = 0.2f, pCutAntiCluster = 0.2f;
    float p1dir = 0.5f, prSide = 0.5f, prNode = 0.5f;
    float pEdge = 0.5f; // set from its slider, read by no stage
};

// position x 5 / 100 in extended precision, rounded to single. Positions
// outside 0..20 raise the range error.
float sliderProbability(int position);

GenerationParameters parametersFromSliders(const SliderPositions& positions);

} // namespace lrp
