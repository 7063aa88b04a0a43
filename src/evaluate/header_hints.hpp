#pragma once
// Route text headers are free text; a header of the form
//     Route 3 depot 6 serves 12 15 17
// (words in any letter case, "depot" and "serves" each optional) tells which
// depot the route belongs to and which task nodes it serves. The checker
// takes that as a hint: used when it fits, its own choice otherwise.
#include "problem/solution.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lrp::evaluate {

struct HeaderHint {
    int depot = 0; // 0: none given
    std::optional<std::vector<int>> serves;
};

// nullopt for a header of any other form.
std::optional<HeaderHint> parseRouteHeader(const std::string& header);

// Sets depot, served and hinted on the routes whose header gives a hint.
void applyHeaderHints(problem::Solution& solution, const std::vector<std::string>& headers);

} // namespace lrp::evaluate
