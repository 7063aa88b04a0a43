#pragma once
// The reference library (docs/reference-sets.md) recognised in a set's
// results: results that list exactly its instances, each with the SHA-256 of
// its frozen file, name it and its version in the column "library", so that
// a table says which library it scores; any other set leaves it empty.
#include "experiment/result_table.hpp"

#include <string>
#include <utility>
#include <vector>

namespace lrp::experiment {

// "lrpcity-ref 1" (the 61 instances) and "lrpcity-ref 1 quick" (its subset
// of 12).
inline constexpr const char* kReferenceLibrary = "lrpcity-ref 1";
inline constexpr const char* kReferenceQuick = "lrpcity-ref 1 quick";

// The digest that names a list of instances whatever its order: the
// SHA-256 of "<file> <sha256>\n" for each, sorted by file.
std::string instancesDigest(std::vector<std::pair<std::string, std::string>> fileAndSha256);

// The library the rows' instances make up ("" for none); a row without its
// SHA-256 (an instance that could not be read) makes up none.
std::string libraryOfRows(const std::vector<ResultRow>& rows);

// Sets every row's "library" to libraryOfRows(rows): called on a table once
// it holds all its rows.
void markLibrary(std::vector<ResultRow>& rows);

} // namespace lrp::experiment
