#pragma once
// The window's word, after Read Graph, for a file whose body is not the
// instance its seed rebuilds with the current sliders.
#include "model/errors.hpp"

#include <string>

namespace lrp {

// French, as the rest of the window: names the first differing line and what
// was expected and found there.
std::string bodyDifferenceWarning(const BodyDifference& difference);

} // namespace lrp
