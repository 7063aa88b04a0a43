#pragma once
// The best-known table as the documentation shows it: one line per
// instance (sizes, routes, best-known cost, bound, gap, effort), then the
// distribution of the gaps, every gap above 3 % named rather than hidden.
#include "reference/best_known.hpp"

#include <string>
#include <vector>

namespace lrp::reference {

// `format`: "text", "md" or "tex". `library`: the library's instances in
// its order, when known: those without a row are listed as having no
// feasible plan known.
std::string formatLibraryTable(const std::vector<BestKnownRow>& rows, const std::string& format,
                               const std::vector<std::string>& library = {});

} // namespace lrp::reference
