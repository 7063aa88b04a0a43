#include "cli/generate_arguments.hpp"

#include "files/number_reader.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <charconv>

namespace lrp::cli {

namespace {

[[noreturn]] void badSliders(const std::string& text) {
    throw ArgumentError(
        "--sliders", "expected 8 positions from 0 to 20 separated by commas, got '" + text + "'");
}

int parseSliderPosition(const std::string& item, const std::string& whole) {
    int value = -1;
    const char* end = item.data() + item.size();
    const auto [stop, error] = std::from_chars(item.data(), end, value);
    if (item.empty() || error != std::errc() || stop != end || value < kSliderMin ||
        value > kSliderMax)
        badSliders(whole);
    return value;
}

} // namespace

std::string seriesFileName(int32_t index, int32_t seriesLength) {
    const std::size_t digits = std::max<std::size_t>(3, std::to_string(seriesLength).size());
    std::string number = std::to_string(index);
    number.insert(0, digits - std::min(digits, number.size()), '0');
    return "city" + number + ".dat";
}

int32_t parseSeedArgument(const std::string& text) {
    try {
        return parseInteger(text);
    } catch (const NumberFormatError&) {
        throw ArgumentError("--seed", "not a signed 32-bit integer: '" + text + "'");
    }
}

SliderPositions parseSliderList(const std::string& text) {
    SliderPositions positions{};
    std::size_t start = 0;
    for (int i = 0; i < kSliderCount; ++i) {
        const std::size_t comma = text.find(',', start);
        const bool last = i == kSliderCount - 1;
        if ((comma == std::string::npos) != last) badSliders(text);
        const std::size_t end = last ? text.size() : comma;
        positions[i] = parseSliderPosition(text.substr(start, end - start), text);
        start = end + 1;
    }
    return positions;
}

} // namespace lrp::cli
