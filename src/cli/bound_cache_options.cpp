/*
 * Adds the two bound cache options to a command and turns what was parsed into one folder name,
 * which is empty when the cache is off.
 */
#include "cli/bound_cache_options.hpp"

#include "bounds/bound_cache.hpp"
#include "cli/option_checks.hpp"

#include <CLI/CLI.hpp>

namespace lrp::cli {

void addBoundCacheOptions(CLI::App& command, BoundCacheOptions& options) {
    CLI::Option* folder =
        command
            .add_option("--bound-cache", options.folder,
                        "Folder where lower bounds are kept for reuse, by instance SHA-256 "
                        "(default: $LRPCITY_BOUND_CACHE, else ~/.cache/lrpcity/bounds)")
            ->check(nonEmptyPath());
    // Giving both options is a parse error, so the order of tests in boundCacheFolder matters only
    // for a struct filled by other means.
    command
        .add_flag("--no-bound-cache", options.off,
                  "Compute every lower bound: neither read nor write the bound cache")
        ->excludes(folder);
}

std::string boundCacheFolder(const BoundCacheOptions& options) {
    if (options.off) return "";
    if (!options.folder.empty()) return options.folder;
    return bounds::defaultCacheFolder();
}

} // namespace lrp::cli
