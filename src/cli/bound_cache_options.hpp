#pragma once
// --bound-cache FOLDER and --no-bound-cache, shared by solve, evaluate and
// bound: where bounds computed before are kept.
#include <string>

namespace CLI {
class App;
}

namespace lrp::cli {

struct BoundCacheOptions {
    std::string folder;
    bool off = false;
};

void addBoundCacheOptions(CLI::App& command, BoundCacheOptions& options);

// The folder chosen: the option, else $LRPCITY_BOUND_CACHE, else the user's
// cache folder; empty: no cache.
std::string boundCacheFolder(const BoundCacheOptions& options);

} // namespace lrp::cli
