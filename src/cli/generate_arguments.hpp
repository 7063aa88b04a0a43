#pragma once
// Checks and conversions of the generate command's arguments. Bad arguments
// raise ArgumentError naming the option, so the command exits with 2.
#include "model/generation_parameters.hpp"
#include "sets/name_pattern.hpp"
#include "sets/seed_sequence.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace lrp::cli {

// The generate command's options as typed; checked and converted only once
// CLI11 is done.
struct GenerateArguments {
    std::string seedText;
    std::string seedsText;
    std::string seedListPath;
    std::string seriesText;
    std::string slidersText = "10,10,10,10,10,10,10,10";
    std::string output;
    int jobs = 0;
    std::string nodesText, depotsText, tasksText;
    int64_t count = 0;
    std::string namePattern = sets::kDefaultNamePattern;
    bool force = false;
};

// A signed 32-bit integer in any form the instance file reader accepts.
int32_t parseSeedArgument(const std::string& text);

// Eight positions 0..20 separated by commas, such as "10,10,10,10,0,10,10,10".
SliderPositions parseSliderList(const std::string& text);

// "A..B": seeds A to B.
sets::SeedSequence parseSeedRange(const std::string& text);

// "N" (instances 1..N of the series) or "FIRST..LAST".
sets::SeedSequence parseSeries(const std::string& text);

// "MIN..MAX" for a size filter; either bound may be left out.
std::optional<sets::Bounds> parseSizeBounds(const std::string& option, const std::string& text);

} // namespace lrp::cli
