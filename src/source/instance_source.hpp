#pragma once
// An instance file of either source loaded the one way every command, the
// window and Python take it: its format (told by content, or forced), then
// the routing problem it poses.
//
//   SourceInstance instance = loadSource(path, {std::nullopt, sliders, BodyCheck::Refuse});
//   instance.problem                        // what the solver and the checker read
//   instance.city.store / instance.classic  // what only one source has (drawing, statistics)
#include "files/instance_loader.hpp"
#include "problem/problem.hpp"
#include "source/classic_file.hpp"
#include "source/instance_format.hpp"

#include <optional>
#include <string>

namespace lrp::source {

struct SourceRequest {
    std::optional<InstanceFormat> format; // none: told by the file's first lines
    // For a city file only: the sliders it is rebuilt with, and its body check.
    SliderPositions sliders = kDefaultSliders;
    BodyCheck bodyCheck = BodyCheck::Refuse;
};

struct SourceInstance {
    InstanceFormat format = InstanceFormat::City;
    LoadedInstance city;                    // a city file: seed, store, totals
    std::optional<ClassicInstance> classic; // a classic benchmark file
    problem::Problem problem;
};

// Throws what the format's reader throws: loadInstanceFile's errors for a
// city file, readClassicFile's for a benchmark file.
SourceInstance loadSource(const std::string& path, const SourceRequest& request);

} // namespace lrp::source
