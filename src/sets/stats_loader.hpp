#pragma once
// An instance file's figures: its seed is read, the instance rebuilt with
// the sliders given, and the file's body compared with it, so figures are
// never those of another city.
#include "model/generation_parameters.hpp"
#include "sets/instance_stats.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace lrp {
struct Store;
}

namespace lrp::sets {

struct FileStats {
    int32_t seed = 0;
    InstanceStats stats;
};

class StatsLoader {
public:
    StatsLoader();
    ~StatsLoader();

    // Throws InputOutputError naming the file: unreadable, no seed, or a
    // body (every line after the seed and "Name" lines) that is not the
    // rebuilt instance's. A file holding only its seed passes. Throws the
    // generator's errors (the depot limit) naming the file too.
    FileStats load(const std::string& path, const SliderPositions& sliders, bool checkBody = true);

private:
    std::unique_ptr<Store> store_;
};

} // namespace lrp::sets
