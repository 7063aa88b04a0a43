#pragma once
// Builds a set of instances into a folder, in parallel: every worker has its
// own store and random source, and each instance is generated from its own
// seed, so every file is byte for byte what a single-seed run writes,
// whatever the number of workers.
#include "model/generation_parameters.hpp"
#include "sets/manifest.hpp"
#include "sets/name_pattern.hpp"
#include "sets/seed_sequence.hpp"
#include "sets/size_filter.hpp"

#include <functional>
#include <optional>
#include <string>

namespace lrp::sets {

struct SetProgress {
    bool scanning = false; // choosing by size, before writing
    int64_t done = 0;      // seeds scanned, or files written
    int64_t total = 0;
    double seconds = 0;
    int64_t kept = 0; // while scanning: instances kept so far
};

struct SetRequest {
    SeedSequence seeds = SeedSequence::single(kSeriesSeedBase + 1);
    SliderPositions sliders = kDefaultSliders;
    SizeFilter filter;
    std::optional<int64_t> count; // stop after this many kept instances
    NamePattern names;
    std::string folder;
    bool replace = false; // replace existing files
    int jobs = 1;
    bool durable = true; // sync the folder before and after the manifest
    std::string programVersion;
    std::string commandLine;
    std::function<void(const SetProgress&)> progress;
    // Told when fewer worker threads could start than asked (ParallelWork::warn).
    std::function<void(const std::string& warning)> warn;
};

struct SetResult {
    Manifest manifest;   // as written beside the files
    int64_t scanned = 0; // seeds looked at, in order from the first
    double seconds = 0;
};

// The largest {index} the request can give, for NamePattern::checkIndexWidth.
int64_t largestIndex(const SetRequest& request);

// Writes the files and the manifests. Seeds whose generation fails (the
// depot limit) are listed in the manifest's failures and written nowhere.
// Throws InputOutputError naming the file for a failed write or a file that
// exists already (checked before anything is written, unless `replace`), or
// when another run is writing into the folder. An existing manifest is
// removed before the first file is written and the new one written last:
// after a failed write the files written stay, without a manifest. A
// folder made for a set refused before its first file is removed again.
SetResult buildSet(const SetRequest& request);

} // namespace lrp::sets
