#include "sets/stats_loader.hpp"

#include "files/file_names.hpp"
#include "files/number_reader.hpp"
#include "model/errors.hpp"
#include "sets/body_compare.hpp"
#include "sets/instance_build.hpp"
#include "sets/manifest.hpp"
#include "sets/set_files.hpp"

#include <string_view>

namespace lrp::sets {

namespace {

// The first run of characters above the blank, as the seed reader takes it.
int32_t seedOf(std::string_view bytes, const std::string& path) {
    std::size_t start = 0;
    while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) <= ' ')
        ++start;
    if (start == bytes.size() || bytes[start] == 26) return 0;
    std::size_t end = start;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) > ' ')
        ++end;
    try {
        return parseInteger(bytes.substr(start, std::min(end - start, kMaxNumberChars)));
    } catch (const NumberFormatError& error) {
        throw InputOutputError(path + ": " + error.what() + " (expected the seed first)");
    }
}

bool holdsOnlyTheSeed(std::string_view bytes) {
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos) return true;
    return bytes.find_first_not_of(" \t\r\n", lineEnd) == std::string_view::npos;
}

} // namespace

StatsLoader::StatsLoader() : store_(Store::create()) {}
StatsLoader::~StatsLoader() = default;

FileStats StatsLoader::load(const std::string& path, const SliderPositions& sliders,
                            bool checkBody) {
    const std::string bytes = readWholeFile(path);
    FileStats result;
    result.seed = seedOf(bytes, path);
    RandomSource random;
    BuiltInstance built;
    try {
        built = buildInstance(*store_, random, parametersFromSliders(sliders), result.seed,
                              fileNamePart(path));
    } catch (const Error& error) {
        throw InputOutputError(path + ": seed " + std::to_string(result.seed) + " with sliders " +
                               slidersText(sliders) + " builds no instance (" + error.what() + ")");
    }
    if (checkBody && !holdsOnlyTheSeed(bytes)) {
        // The seed and "Name" lines are left out, so a renamed file passes.
        if (const auto difference = firstDifference(built.bytes, bytes, 3))
            throw InputOutputError(path + ": not the instance of seed " +
                                   std::to_string(result.seed) + " with sliders " +
                                   slidersText(sliders) + " (" + difference->text() +
                                   "); give the sliders it was made with (--sliders)");
    }
    result.stats = built.stats;
    return result;
}

} // namespace lrp::sets
