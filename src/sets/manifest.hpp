#pragma once
// The manifest beside a set's files: per instance its file name, seed,
// sliders, figures and SHA-256, plus the program version and the command
// line that made the set. Written as manifest.json (what verify and merge
// read) and manifest.csv (for spreadsheets; two "#" lines, then a header).
#include "model/generation_parameters.hpp"
#include "sets/instance_stats.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::sets {

inline constexpr const char* kManifestJson = "manifest.json";
inline constexpr const char* kManifestCsv = "manifest.csv";
inline constexpr int kManifestFormatVersion = 1;
// A manifest larger than this (some two million instances) is refused
// rather than held in memory.
inline constexpr uint64_t kMaxManifestBytes = uint64_t{1} << 30;

struct ManifestRow {
    std::string file; // name within the set's folder
    int32_t seed = 0;
    SliderPositions sliders = kDefaultSliders;
    InstanceStats stats;
    std::string sha256; // 64 lower-case hexadecimal digits
    bool operator==(const ManifestRow&) const = default;
};

struct FailedSeed {
    int32_t seed = 0;
    std::string error;
    bool operator==(const FailedSeed&) const = default;
};

// Where the rows of a merged manifest came from.
struct ManifestOrigin {
    std::string programVersion;
    std::string commandLine;
    int64_t instances = 0;
    bool operator==(const ManifestOrigin&) const = default;
};

// A file beside the instances that the manifest vouches for (the set's
// bounds table): a reader uses it only when its SHA-256 is this one.
struct ListedFile {
    std::string file;
    std::string sha256;
    bool operator==(const ListedFile&) const = default;
};

struct Manifest {
    std::string programVersion;
    std::string commandLine;
    std::vector<ManifestOrigin> mergedFrom;
    std::vector<FailedSeed> failed;
    std::vector<ManifestRow> rows;
    std::optional<ListedFile> bounds; // the lower bounds computed for the set
    bool operator==(const Manifest&) const = default;
};

std::string formatManifestJson(const Manifest& manifest);
std::string formatManifestCsv(const Manifest& manifest);

// Reads manifest.json text. Throws InputOutputError starting with `source`
// and saying which entry is wrong and what was expected.
Manifest parseManifestJson(const std::string& text, const std::string& source);

// Reads `folder`/manifest.json, which may not be a symbolic link.
Manifest readManifest(const std::string& folder);

// The command line as one text, each argument quoted for a POSIX shell
// where it needs it.
std::string commandLineText(int argc, const char* const* argv);

// A CSV field, quoted as RFC 4180 says where it holds a comma, a quote or a
// line break.
std::string csvField(const std::string& text);

// "10,10,10,10,10,10,10,10".
std::string slidersText(const SliderPositions& sliders);

} // namespace lrp::sets
