#include "files/instance_loader.hpp"

#include "files/instance_file.hpp"
#include "files/number_reader.hpp"
#include "generator/pipeline.hpp"
#include "model/random_source.hpp"

#include <algorithm>
#include <vector>

namespace lrp {

namespace {

constexpr const char* kNameLabel = "Name         = ";
// Longer than any line the writer makes, so a kept prefix that matches means
// the whole line matches; a longer line is cut for the message only.
constexpr std::size_t kLineKept = 240;
// A CR alone ends a line too: a copy whose line ends were turned into CRs
// is still compared line by line, never taken for a file without a body.
constexpr bool kCrEndsLine = true;

bool isBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(),
                       [](unsigned char c) { return c <= static_cast<unsigned char>(' '); });
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Reads up to and including the line that holds the seed (the first line with
// a character above the blank, as the seed reader skips blank lines) and
// returns its number, or 0 when the file has none.
int skipToAfterSeedLine(TextFileReader& reader) {
    for (int number = 1; !reader.atEnd(); ++number)
        if (!isBlank(reader.readLine(kLineKept, kCrEndsLine))) return number;
    return 0;
}

bool restIsBlank(TextFileReader& reader) {
    while (!reader.atEnd())
        if (!isBlank(reader.readLine(kLineKept, kCrEndsLine))) return false;
    return true;
}

// `rebuilt` holds the rebuilt file's lines; [0] and [1] are its seed and
// "Name" lines. The reader stands just after the file's seed line, numbered
// `seedLine`.
std::optional<BodyDifference> compareBody(TextFileReader& reader, int seedLine,
                                          const std::vector<std::string>& rebuilt) {
    int number = seedLine;
    for (std::size_t i = 1; i < rebuilt.size(); ++i) {
        ++number;
        if (reader.atEnd()) return BodyDifference{number, rebuilt[i], std::nullopt};
        const std::string line = reader.readLine(kLineKept, kCrEndsLine);
        // The name may be anything: a renamed file is the same instance.
        const bool same = i == 1 ? line.starts_with(kNameLabel) : line == rebuilt[i];
        if (!same) return BodyDifference{number, rebuilt[i], line};
    }
    while (!reader.atEnd()) {
        ++number;
        const std::string line = reader.readLine(kLineKept, kCrEndsLine);
        if (!isBlank(line)) return BodyDifference{number, std::nullopt, line};
    }
    return std::nullopt;
}

std::optional<BodyDifference> findDifference(const std::string& path, const std::string& rebuilt) {
    int seedLine = 0;
    {
        TextFileReader reader(path);
        seedLine = skipToAfterSeedLine(reader);
        if (seedLine == 0) return std::nullopt;
        reader.readLine(kLineKept, kCrEndsLine); // the "Name" line, not part of the body
        if (restIsBlank(reader)) return std::nullopt;
    }
    TextFileReader reader(path);
    skipToAfterSeedLine(reader);
    return compareBody(reader, seedLine, splitLines(rebuilt));
}

} // namespace

LoadedInstance rebuildInstance(int32_t seed, const SliderPositions& sliders) {
    LoadedInstance loaded;
    loaded.seed = seed;
    loaded.store = Store::create();
    RandomSource random(static_cast<uint32_t>(seed));
    loaded.totals = GenerateInstance(*loaded.store, random, parametersFromSliders(sliders));
    return loaded;
}

std::optional<BodyDifference> findBodyDifference(const std::string& path, const Store& store,
                                                 int32_t seed) {
    return findDifference(path, formatInstanceFile(store, seed, ""));
}

bool looksLikeInstanceFile(const std::string& path) {
    try {
        TextFileReader reader(path);
        if (skipToAfterSeedLine(reader) == 0) return false;
        return reader.readLine(kLineKept, kCrEndsLine).starts_with(kNameLabel);
    } catch (const Error&) {
        return false;
    }
}

int32_t readSeedStrictly(const std::string& path) {
    TextFileReader reader(path);
    const std::optional<int32_t> seed = reader.readWholeInteger();
    if (seed) return *seed;
    InputOutputError error("holds no seed");
    error.setPlace(path);
    error.setDetail("holds no seed: an instance file starts with its seed, a whole number, and "
                    "this one holds only blanks");
    throw error;
}

LoadedInstance loadInstanceFile(const std::string& path, const SliderPositions& sliders,
                                BodyCheck check) {
    LoadedInstance loaded = rebuildInstance(readSeedStrictly(path), sliders);
    if (check == BodyCheck::Skip) return loaded;
    loaded.bodyDifference = findBodyDifference(path, *loaded.store, loaded.seed);
    if (loaded.bodyDifference && check == BodyCheck::Refuse)
        throw InstanceBodyError(*loaded.bodyDifference);
    return loaded;
}

} // namespace lrp
