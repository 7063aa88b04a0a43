#pragma once
// Replacing files all at once, the one rule of every writer: the bytes go to
// a temporary file beside the target, created with the permissions the
// target will have (so a private file is never readable by others on the
// way), and renamed over it only when everything was written and flushed.
// A failure leaves the target as it was. A file the user may not write, or
// anything but a regular file, is refused before anything is written; a
// symbolic link is written through (its file changes); an existing file in
// a folder the user may not write is written in place, the only way left. A
// replaced file keeps its permissions; a new one gets 0666 less the umask.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace lrp {

class InputOutputError;

// The refusal of a file without any write permission ("permission denied" in
// the window; "FILE: is read-only; not replaced" on the command line).
InputOutputError readOnlyFileError(const std::string& target);

// What replacing a target involves, decided before anything is written.
struct ReplacePlan {
    std::string target;         // as the user named it, for messages
    std::string file;           // the file whose contents change (a link's file)
    std::optional<mode_t> mode; // the replaced file's permissions; none for a new file
    bool inPlace = false;       // an existing file in a folder the user may not write
};

// What becomes of a symbolic link found at a target: a file the user named
// is written through it (the link stays, its file changes); under a name
// the program chose itself (a folder's index page, a picture named after its
// instance) the user named no file, so the link, which could lead anywhere,
// is refused.
enum class AtLink { WriteThrough, Refuse };

// Throws InputOutputError naming the target when it may not be replaced:
// no regular file, a file the user may not write or marked read-only (no
// write permission for anyone, which root too respects), a link to nowhere,
// or with AtLink::Refuse any link.
ReplacePlan planReplacement(const std::string& target, AtLink atLink = AtLink::WriteThrough);

// Writes all of `bytes` to an open file, through short writes and
// interruptions. Throws InputOutputError naming `target`.
void writeAllTo(int fd, std::string_view bytes, const std::string& target);

// The mode a temporary file is created with: the replaced file's, which the
// umask can only narrow, or 0666 for a new file (less the umask).
mode_t creationMode(const std::optional<mode_t>& replacedMode);

// `writeTo` receives the temporary file's path (hidden, in the target's
// folder, ending with the target's extension so that writers that choose a
// format from the name still work) and writes it completely, or throws.
// Throws InputOutputError naming the target; no temporary file stays.
void writeFileAtomically(const std::string& target,
                         const std::function<void(const std::string& tempPath)>& writeTo,
                         AtLink atLink = AtLink::WriteThrough);

// The same for bytes already in memory.
void writeBytesAtomically(const std::string& target, std::string_view bytes,
                          AtLink atLink = AtLink::WriteThrough);

// Several files that must agree (a solution's two forms, an export's
// tables): every target is checked, then every file written beside its
// target, and only then are they renamed into place, so a refused target or
// a full disk changes none of them. A rename failing half-way puts back the
// files already replaced; should even that fail, the error says exactly
// which files were replaced. Two entries naming one file are refused.
void writeFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files,
                          AtLink atLink = AtLink::WriteThrough);

// Whether a name is one of this writer's temporary files for a target with an
// extension (".results.csv-a1B2c3.csv"): what a killed run leaves, which the
// next run into a set's or results folder removes.
bool isAtomicTemporaryName(const std::string& name);

// Throws the InputOutputError that writing `target` now would meet before its
// first byte (a missing or read-only folder, a file one may not write, a
// device), so that a long computation is not spent for nothing. Writes
// nothing.
void checkWritable(const std::string& target);

} // namespace lrp
