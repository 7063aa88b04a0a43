#pragma once
// Small pieces of the command line's English: counts with their noun in the
// right number, and reals written with "." whatever the locale.
#include <cstdint>
#include <string>

namespace lrp::cli {

// "1 route", "2 routes", "0 routes"; `plural` when adding "s" is wrong.
std::string counted(int64_t count, const std::string& singular, const std::string& plural = "");

// `value` with `decimals` digits after ".", rounded to nearest.
std::string fixedText(double value, int decimals);

} // namespace lrp::cli
