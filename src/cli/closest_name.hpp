#pragma once
// The name a mistyped one was probably meant to be, for "did you mean"
// hints: the closest by edits (a letter left out, added, changed, or two
// swapped), when it is close enough to be a plausible slip.
#include <optional>
#include <string>
#include <vector>

namespace lrp::cli {

std::optional<std::string> closestName(const std::string& typed,
                                       const std::vector<std::string>& names);

} // namespace lrp::cli
