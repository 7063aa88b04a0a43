#pragma once
// How a solution or a run record names the instance it belongs to: the
// file's name, its seed, the sliders it was rebuilt with and the SHA-256 of
// its bytes.
#include "model/generation_parameters.hpp"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace lrp::experiment {

struct InstanceIdentity {
    std::string file; // the name, without its folder
    int32_t seed = 0;
    SliderPositions sliders = kDefaultSliders;
    std::string sha256; // 64 lower-case hexadecimal digits
    // No manifest listed the file and no sliders were given: the default
    // was taken, which the body check cannot confirm for slider 6.
    bool slidersAssumed = false;
    // A classic benchmark file: named by its bytes alone, no seed or sliders.
    bool classic = false;
    bool operator==(const InstanceIdentity&) const = default;
};

// Reads the file (a regular file) to hash it. Throws InputOutputError
// naming it.
InstanceIdentity identityOfFile(const std::string& path, int32_t seed,
                                const SliderPositions& sliders);

// {"file", "seed", "sliders", "sha256"}, and "sliders_assumed": true when so;
// for a classic benchmark file {"file", "format": "classic", "sha256"}.
nlohmann::ordered_json identityJson(const InstanceIdentity& identity);

// Throws InputOutputError starting with `where` when a member is missing or
// of the wrong kind.
InstanceIdentity parseIdentity(const nlohmann::json& value, const std::string& where);

// What differs, worded for a warning ("seed 7, not 8; sliders ..."); empty
// when nothing does. Only the seed and the sliders count: they alone make
// the city. A file renamed or copied (its name, its "Name" line, so its
// SHA-256) still holds the same city.
std::string identityDifference(const InstanceIdentity& named, const InstanceIdentity& actual);

} // namespace lrp::experiment
