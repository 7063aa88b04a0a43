#pragma once
// Where two instance files first differ, line by line, for messages.
#include <optional>
#include <string>
#include <string_view>

namespace lrp::sets {

struct LineDifference {
    int line = 0; // 1-based
    std::string expected;
    std::string found;
    // "line 14: expected 'Arc = ...', found 'Arc = ...'"
    std::string text() const;
};

// From line `firstLine` on (1-based); nothing when they agree there.
std::optional<LineDifference> firstDifference(std::string_view expected, std::string_view found,
                                              int firstLine = 1);

} // namespace lrp::sets
