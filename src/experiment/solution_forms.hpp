#pragma once
// A plan kept in both its forms side by side (city-5.txt and city-5.json):
// a folder reader takes the route text, so an old route text left beside a
// newer JSON plan must not stand for it without a word.
#include "problem/solution.hpp"
#include "sets/set_files.hpp"

#include <string>

namespace lrp::experiment {

// The warning to give when the other form beside `chosenPath` is there and
// holds other routes (or cannot be read): both named, and which one is
// `used` ("scored", "drawn"); empty otherwise. `links` as the folder is read.
std::string otherFormWarning(const std::string& chosenPath, const problem::Solution& chosen,
                             const std::string& used, sets::Links links);

} // namespace lrp::experiment
