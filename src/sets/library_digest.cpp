/*
 * Recognises a reference library from its instance list alone: libraryOfInstances() compares the
 * list's size and then its instancesDigest() with the table of known libraries.
 */
#include "sets/library_digest.hpp"

#include "sets/sha256.hpp"

#include <algorithm>

namespace lrp::sets {

namespace {

// The digests of the frozen manifests reference/library/manifest.json and
// reference/quick/manifest.json (a test holds them to those files).
struct KnownLibrary {
    const char* name;
    std::size_t instances;
    const char* digest;
};
constexpr KnownLibrary kKnown[] = {
    {kReferenceLibrary, 61, "e2b0e4fd6e4d076559c0c8a42680f5e14a731905c0a02c8a77395b391a35c2d6"},
    {kReferenceQuick, 12, "6156f3f2da0571c0eb05723515f0b1f720b60df1abdfdacc1dd72a0b2d162877"},
};

} // namespace

std::string instancesDigest(std::vector<std::pair<std::string, std::string>> fileAndSha256) {
    // Sorts the function's own copy, so the caller's list keeps its order.
    std::sort(fileAndSha256.begin(), fileAndSha256.end());
    Sha256 digest;
    for (const auto& [file, sha256] : fileAndSha256)
        digest.add(file + " " + sha256 + "\n");
    return digest.hex();
}

std::string
libraryOfInstances(const std::vector<std::pair<std::string, std::string>>& fileAndSha256) {
    // The size is compared first, so a list is sorted and hashed only when it has 61 or 12
    // entries.
    for (const KnownLibrary& known : kKnown)
        if (fileAndSha256.size() == known.instances &&
            instancesDigest(fileAndSha256) == known.digest)
            return known.name;
    return "";
}

std::string stemOf(const std::string& file) {
    // "a.b.dat" gives "a.b"; ".dat" stays whole, as its stem would be empty.
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace lrp::sets
