#pragma once
// Replacing a file all at once: the bytes go to a temporary file beside the
// target, which is renamed over it only when everything was written.
#include <functional>
#include <string>

namespace lrp {

// `writeTo` receives the temporary file's path and writes it completely (or
// throws). Throws InputOutputError naming what failed; no temporary file stays.
void writeFileAtomically(const std::string& target,
                         const std::function<void(const std::string& tempPath)>& writeTo);

// Convenience for bytes already in memory.
void writeBytesAtomically(const std::string& target, const std::string& bytes);

} // namespace lrp
