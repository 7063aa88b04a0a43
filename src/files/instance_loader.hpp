#pragma once
// Loading an instance file the one way every command does: take the seed from
// its first number, rebuild the instance with the sliders given, and make sure
// the file's body (every line after the seed and "Name" lines) is that
// instance, so a file made with other sliders or edited by hand is never
// silently read as a different city.
//
//   LoadedInstance city = loadInstanceFile(path, sliders);        // refuses a mismatch
//   LoadedInstance city = loadInstanceFile(path, sliders, BodyCheck::Skip);
//   city.seed, *city.store, city.totals
//
// A file with nothing but blanks after its seed and "Name" lines (one holding
// only the seed, say) has no body and always passes. Line ends may be CR LF, LF or CR, the last
// line may lack its line end, and blank lines after the last one are ignored; everything else,
// blanks included, must match byte for byte.
#include "generator/service_data.hpp"
#include "model/errors.hpp"
#include "model/generation_parameters.hpp"
#include "model/store.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lrp {

enum class BodyCheck {
    Refuse, // a body that differs throws InstanceBodyError
    Report, // a body that differs is returned in LoadedInstance::bodyDifference
    Skip,   // the body is not read
};

struct LoadedInstance {
    int32_t seed = 0;
    std::unique_ptr<Store> store;
    ServiceTotals totals;
    // Set only with BodyCheck::Report, when the body differs.
    std::optional<BodyDifference> bodyDifference;
};

// Stricter than "Read Graph": a file with no seed (empty, blanks, NUL bytes)
// is refused, and so is a seed of more than 32 characters, which the
// window's reader would cut. Throws InputOutputError, NumberFormatError
// (naming the file and line), what generation throws (DepotLimitError,
// FatalError) and, with BodyCheck::Refuse, InstanceBodyError.
LoadedInstance loadInstanceFile(const std::string& path, const SliderPositions& sliders,
                                BodyCheck check = BodyCheck::Refuse);

// Whether the file reads like an instance file (a number on its first line
// that is not blank, the "Name" line after it): to tell a user who gave it
// where a solution was due. False for anything unreadable.
bool looksLikeInstanceFile(const std::string& path);

// The seed as loadInstanceFile reads it.
int32_t readSeedStrictly(const std::string& path);

// The instance of a seed, for commands that take --seed instead of a file.
LoadedInstance rebuildInstance(int32_t seed, const SliderPositions& sliders);

// The body comparison alone, against an instance already in memory (the
// window keeps its own store). Empty when the body matches or is absent.
// Throws InputOutputError when the file cannot be read.
std::optional<BodyDifference> findBodyDifference(const std::string& path, const Store& store,
                                                 int32_t seed);

} // namespace lrp
