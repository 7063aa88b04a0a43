#pragma once
// The instance file: written byte for byte from the store; only its first
// number, the seed, is ever read back.
#include "model/store.hpp"

#include <cstdint>
#include <string>

namespace lrp {

// The whole file's bytes (CRLF line ends). `nameValue` goes on the "Name" line.
std::string formatInstanceFile(const Store& store, int32_t seed, const std::string& nameValue);

// Writes the file at `path`, exactly there (the caller applies the ".dat"
// rule); its "Name" line holds the file-name part of `path`. A temporary file
// is renamed over the target, so a failed write leaves any old file as it
// was. Throws InputOutputError.
void WriteInstanceFile(const Store& store, int32_t seed, const std::string& path);

// The first integer of the file (0 for an empty file). Throws
// InputOutputError or NumberFormatError; changes nothing.
int32_t readInstanceSeed(const std::string& path);

} // namespace lrp
