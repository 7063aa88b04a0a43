#pragma once
// Replacing a file all at once: the bytes go to a temporary file beside the
// target, which is renamed over it only when everything was written and
// flushed to the disk. A failure leaves the target as it was. A file the
// user may not write is refused; an existing file in a folder the user may
// not write is written in place, the only way left. A replaced file keeps
// its permissions.
#include <functional>
#include <string>

namespace lrp {

// `writeTo` receives the temporary file's path (hidden, in the target's
// folder, ending with the target's extension so that writers that choose a
// format from the name still work) and writes it completely, or throws.
// Throws InputOutputError naming the target; no temporary file stays.
void writeFileAtomically(const std::string& target,
                         const std::function<void(const std::string& tempPath)>& writeTo);

// The same for bytes already in memory.
void writeBytesAtomically(const std::string& target, const std::string& bytes);

// Throws the InputOutputError that writing `target` now would meet before its
// first byte (a missing or read-only folder, a file one may not write, a
// device), so that a long computation is not spent for nothing. Writes
// nothing.
void checkWritable(const std::string& target);

} // namespace lrp
