#pragma once
// Checks and conversions of the generate command's arguments. Bad arguments
// raise ArgumentError naming the option, so the command exits with 2.
#include "model/generation_parameters.hpp"

#include <cstdint>
#include <string>

namespace lrp::cli {

// The seed of instance `index` of the numbered series: what "New Graph" gives
// the index-th time after start-up.
inline constexpr int32_t kSeriesSeedBase = 123456789;
inline constexpr int32_t kMaxSeriesLength = INT32_MAX - kSeriesSeedBase;
inline int32_t seriesSeed(int32_t index) {
    return kSeriesSeedBase + index;
}

// "city001.dat": numbered with at least three digits, more when the series
// is longer, so the names sort in series order.
std::string seriesFileName(int32_t index, int32_t seriesLength);

// A signed 32-bit integer in any form the instance file reader accepts.
int32_t parseSeedArgument(const std::string& text);

// Eight positions 0..20 separated by commas, such as "10,10,10,10,0,10,10,10".
SliderPositions parseSliderList(const std::string& text);

} // namespace lrp::cli
