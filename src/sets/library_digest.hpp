#pragma once
// The reference library (docs/reference-sets.md) recognised by its instances
// alone: the names of its versions and the digests of their frozen
// manifests, which never change within a version. Results and the reference
// commands both ask here, so a library is recognised one way.
#include <string>
#include <utility>
#include <vector>

namespace lrp::sets {

// "lrpcity-ref 1" (the 61 instances) and "lrpcity-ref 1 quick" (its subset
// of 12).
inline constexpr const char* kReferenceLibrary = "lrpcity-ref 1";
inline constexpr const char* kReferenceQuick = "lrpcity-ref 1 quick";

// The digest that names a list of instances whatever its order: the
// SHA-256 of "<file> <sha256>\n" for each, sorted by file.
std::string instancesDigest(std::vector<std::pair<std::string, std::string>> fileAndSha256);

// The library these instances (file name, SHA-256 of its bytes) make up,
// all of them and nothing else; "" for none.
std::string
libraryOfInstances(const std::vector<std::pair<std::string, std::string>>& fileAndSha256);

// The file's name without its last extension: "city-1.dat" -> "city-1", as
// a plan of that instance is named.
std::string stemOf(const std::string& file);

} // namespace lrp::sets
