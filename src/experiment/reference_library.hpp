#pragma once
// The reference library (docs/reference-sets.md) recognised in a set's
// results: results that list exactly its instances, each with the SHA-256 of
// its frozen file, name it and its version in the column "library", so that
// a table says which library it scores; any other set leaves it empty.
#include "experiment/result_table.hpp"

#include <string>
#include <vector>

namespace lrp::experiment {

// The library the rows' instances make up ("" for none); a row without its
// SHA-256 (an instance that could not be read) makes up none.
std::string libraryOfRows(const std::vector<ResultRow>& rows);

// Sets every row's "library" to libraryOfRows(rows): called on a table once
// it holds all its rows.
void markLibrary(std::vector<ResultRow>& rows);

} // namespace lrp::experiment
