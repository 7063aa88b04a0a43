/*
 * Turns the typed texts of seeds, slider positions and size bounds into checked values. Each
 * parser works from its text alone and shares no state with the others, so they can be called in
 * whatever order suits the command. A number or bounds error from the lower layers is caught and
 * raised again as an ArgumentError carrying the option's name, which those layers do not know.
 */
#include "cli/generate_arguments.hpp"

#include "files/number_reader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <algorithm>
#include <charconv>

namespace lrp::cli {

namespace {

[[noreturn]] void badSliders(const std::string& text) {
    throw ArgumentError("--sliders", "expected 8 positions from 0 to 20 separated by commas, got " +
                                         quotedExcerpt(text));
}

int parseSliderPosition(const std::string& item, const std::string& whole) {
    // Starts outside the accepted range, and from_chars leaves it untouched when it finds no
    // number.
    int value = -1;
    const char* end = item.data() + item.size();
    const auto [stop, error] = std::from_chars(item.data(), end, value);
    // The stop test refuses trailing characters: "5x" parses as 5 but stops before the x.
    // from_chars also takes no leading space or plus sign, so "10, 10" is refused.
    if (item.empty() || error != std::errc() || stop != end || value < kSliderMin ||
        value > kSliderMax)
        badSliders(whole);
    return value;
}

sets::Bounds boundsOf(const std::string& option, const std::string& text, bool openEnds,
                      int64_t lowest, int64_t highest) {
    try {
        return sets::parseBounds(text, openEnds, lowest, highest);
    } catch (const Error& error) {
        throw ArgumentError(option, englishText(error));
    }
}

} // namespace

int32_t parseSeedArgument(const std::string& text) {
    try {
        return parseInteger(text);
    } catch (const NumberFormatError&) {
        throw ArgumentError("--seed", "not a signed 32-bit integer: " + quotedExcerpt(text));
    }
}

SliderPositions parseSliderList(const std::string& text) {
    SliderPositions positions{};
    std::size_t start = 0;
    for (int i = 0; i < kSliderCount; ++i) {
        const std::size_t comma = text.find(',', start);
        const bool last = i == kSliderCount - 1;
        // A comma must be missing at the last position and nowhere else. "10,10" fails at the
        // second item, where no comma follows; nine items fail at the eighth, where one still
        // does.
        if ((comma == std::string::npos) != last) badSliders(text);
        const std::size_t end = last ? text.size() : comma;
        positions[i] = parseSliderPosition(text.substr(start, end - start), text);
        start = end + 1;
    }
    return positions;
}

sets::SeedSequence parseSeedRange(const std::string& text) {
    // The limits passed here are those of int32_t, so the casts below lose nothing.
    const sets::Bounds bounds = boundsOf("--seeds", text, false, INT32_MIN, INT32_MAX);
    return sets::SeedSequence::range(static_cast<int32_t>(bounds.low),
                                     static_cast<int32_t>(bounds.high));
}

sets::SeedSequence parseSeries(const std::string& text) {
    // The low bound of 1 stays for the plain "N" form: "30" gives 1..30.
    sets::Bounds bounds{1, 0};
    if (text.find("..") != std::string::npos) {
        bounds = boundsOf("--series", text, false, 1, sets::kMaxSeriesNumber);
    } else {
        try {
            bounds.high = parseInteger(text);
        } catch (const NumberFormatError&) {
            // Zero is below the smallest number allowed, so text that is no number gets the same
            // message as a number out of range.
            bounds.high = 0;
        }
        if (bounds.high < 1 || bounds.high > sets::kMaxSeriesNumber)
            throw ArgumentError("--series", "expected N or FIRST..LAST with numbers from 1 "
                                            "to " +
                                                std::to_string(sets::kMaxSeriesNumber) + ", got " +
                                                quotedExcerpt(text));
    }
    return sets::SeedSequence::series(static_cast<int32_t>(bounds.low),
                                      static_cast<int32_t>(bounds.high));
}

std::optional<sets::Bounds> parseSizeBounds(const std::string& option, const std::string& text) {
    // No text means the option was not given and the size is not filtered, which differs from a
    // range with both ends open.
    if (text.empty()) return std::nullopt;
    return boundsOf(option, text, true, 0, INT32_MAX);
}

} // namespace lrp::cli
