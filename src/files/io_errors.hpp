#pragma once
// Failed file operations: the window's texts, in the run-time's French
// wording, and the English the command line shows, naming the file.
#include "model/errors.hpp"

#include <string>
#include <sys/types.h>

namespace lrp {

inline constexpr const char* kAccessDeniedText = "Accès au fichier refusé";
inline constexpr const char* kPathNotFoundText = "Chemin d'accès introuvable";
inline constexpr const char* kDiskFullText = "Disque plein";
inline constexpr const char* kReadErrorText = "Erreur de lecture sur disque";
inline constexpr const char* kWriteErrorText = "Erreur d'écriture sur disque";

// The error to throw for an errno met while reading or writing `path`: the
// run-time's French text for the window (what()), an English detail ("no
// such file", "the disk is full") and `path` as its place. The French texts
// are reached only through these, so every such error carries its English.
InputOutputError readError(int errorNumber, const std::string& path);
InputOutputError writeError(int errorNumber, const std::string& path);

// A path that is there but no regular file (`mode` from stat): the
// window's "access denied", and in English what it is instead.
InputOutputError notRegularFileError(mode_t mode, const std::string& path, bool writing);

// The English for an errno, not translated whatever the locale.
std::string englishReason(int errorNumber, bool writing);

} // namespace lrp
