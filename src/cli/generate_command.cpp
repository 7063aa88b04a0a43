#include "cli/commands.hpp"

namespace lrp::cli {

// Filled in with the instance file.
void registerGenerate(CLI::App&, int&) {}

} // namespace lrp::cli
