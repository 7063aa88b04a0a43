#include "cli/commands.hpp"

namespace lrp::cli {

// Filled in with the drawings.
void registerRender(CLI::App&, int&) {}

} // namespace lrp::cli
