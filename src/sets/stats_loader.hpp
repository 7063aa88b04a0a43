#pragma once
// An instance file's figures, through the shared loader: its seed is read,
// the instance rebuilt with the sliders given and the file's body compared
// with it, so figures are never those of another city.
#include "model/generation_parameters.hpp"
#include "sets/instance_stats.hpp"

#include <cstdint>
#include <string>

namespace lrp::sets {

struct FileStats {
    int32_t seed = 0;
    InstanceStats stats;
};

// Throws InstanceBodyError when the body (every line after the seed and
// "Name" lines) is not the rebuilt instance's; a file holding only its seed
// passes. Every other failure is the system's error, its place the file:
// unreadable, no seed, or a seed that builds no instance (the depot limit).
FileStats loadFileStats(const std::string& path, const SliderPositions& sliders,
                        bool checkBody = true);

} // namespace lrp::sets
