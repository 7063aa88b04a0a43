/*
 * Builds, writes, reads back and compares the identity that ties a solution or a run record to its
 * instance file. identityOfFile hashes the bytes and leaves both flags unset, so a caller that
 * knows the file is classic, or its sliders assumed, must set them before identityJson writes the
 * object. parseIdentity takes that object back, checks each member before using it and throws at
 * the first that does not fit. identityDifference then sets a parsed identity against the actual
 * one and words what differs.
 */
#include "experiment/instance_identity.hpp"

#include "model/errors.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace lrp::experiment {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& expected) {
    throw InputOutputError(where + ": expected " + expected);
}

} // namespace

InstanceIdentity identityOfFile(const std::string& path, int32_t seed,
                                const SliderPositions& sliders) {
    InstanceIdentity identity;
    identity.file = std::filesystem::path(path).filename().string();
    identity.seed = seed;
    identity.sliders = sliders;
    identity.sha256 = sets::digestFile(path, 0).sha256;
    return identity;
}

ordered_json identityJson(const InstanceIdentity& identity) {
    // The seed and sliders of a classic identity are only the fields' defaults, so they are left
    // out rather than written as facts.
    if (identity.classic)
        return {{"file", identity.file}, {"format", "classic"}, {"sha256", identity.sha256}};
    ordered_json json = {{"file", identity.file},
                         {"seed", identity.seed},
                         {"sliders", identity.sliders},
                         {"sha256", identity.sha256}};
    // Written only when true; parseIdentity reads an absent member as false.
    if (identity.slidersAssumed) json["sliders_assumed"] = true;
    return json;
}

namespace {

// What makes a city: its seed and sliders.
void readSeedAndSliders(const json& value, const std::string& where, InstanceIdentity& identity) {
    const auto seed = value.find("seed");
    // The range is checked on 64 bits, before the narrowing cast below. An unsigned number beyond
    // int64_t would wrap when read as signed: 18446744073709551615 reads as -1 and passes the
    // first two tests, so it is compared once more as uint64_t.
    if (seed == value.end() || !seed->is_number_integer() || seed->get<int64_t>() < INT32_MIN ||
        seed->get<int64_t>() > INT32_MAX ||
        (seed->is_number_unsigned() && seed->get<uint64_t>() > INT32_MAX))
        fail(where, "\"seed\" to be a whole number from -2147483648 to 2147483647");
    identity.seed = static_cast<int32_t>(seed->get<int64_t>());
    const auto sliders = value.find("sliders");
    const std::string slidersExpected = "\"sliders\" to be 8 positions from 0 to 20";
    if (sliders == value.end() || !sliders->is_array() || sliders->size() != kSliderCount)
        fail(where, slidersExpected);
    for (int i = 0; i < kSliderCount; ++i) {
        const json& item = (*sliders)[static_cast<std::size_t>(i)];
        // No unsigned test is needed here: a number too large for int64_t reads as negative and
        // fails the lower limit.
        if (!item.is_number_integer() || item.get<int64_t>() < kSliderMin ||
            item.get<int64_t>() > kSliderMax)
            fail(where, slidersExpected);
        identity.sliders[i] = item.get<int>();
    }
}

} // namespace

InstanceIdentity parseIdentity(const json& value, const std::string& where) {
    if (!value.is_object()) fail(where, "an object");
    InstanceIdentity identity;
    const auto file = value.find("file");
    if (file == value.end() || !file->is_string()) fail(where, "\"file\" to be text");
    identity.file = file->get<std::string>();
    // No format means a city file, which must then have its seed and sliders. For a classic one
    // neither is read and both keep their defaults.
    if (const auto format = value.find("format"); format != value.end()) {
        if (*format != "classic") fail(where, "\"format\" to be \"classic\" when given");
        identity.classic = true;
    } else {
        readSeedAndSliders(value, where, identity);
    }
    const auto sha = value.find("sha256");
    // Upper-case digits are refused, so that equal hashes are also equal strings.
    if (sha == value.end() || !sha->is_string() || sha->get<std::string>().size() != 64 ||
        sha->get<std::string>().find_first_not_of("0123456789abcdef") != std::string::npos)
        fail(where, "\"sha256\" to be 64 lower-case hexadecimal digits");
    identity.sha256 = sha->get<std::string>();
    if (const auto assumed = value.find("sliders_assumed");
        assumed != value.end() && !identity.classic) {
        if (!assumed->is_boolean()) fail(where, "\"sliders_assumed\" to be true or false");
        identity.slidersAssumed = assumed->get<bool>();
    }
    return identity;
}

std::string identityDifference(const InstanceIdentity& named, const InstanceIdentity& actual) {
    std::string text;
    auto add = [&text](const std::string& part) {
        if (!text.empty()) text += "; ";
        text += part;
    };
    // Files of different kinds end the comparison here, since one side's seed and sliders would be
    // mere defaults.
    if (named.classic != actual.classic)
        return named.classic ? "a classic benchmark file, not a city file"
                             : "a city file, not a classic benchmark file";
    if (named.classic) return text; // only the bytes name it
    if (named.seed != actual.seed)
        add("seed " + std::to_string(named.seed) + ", not " + std::to_string(actual.seed));
    if (named.sliders != actual.sliders)
        add("sliders " + sets::slidersText(named.sliders) + ", not " +
            sets::slidersText(actual.sliders));
    return text;
}

} // namespace lrp::experiment
