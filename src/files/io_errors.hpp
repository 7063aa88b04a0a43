#pragma once
// The texts shown for failed file operations, in the run-time's French wording.
#include <string>

namespace lrp {

inline constexpr const char* kAccessDeniedText = "Accès au fichier refusé";
inline constexpr const char* kPathNotFoundText = "Chemin d'accès introuvable";
inline constexpr const char* kDiskFullText = "Disque plein";
inline constexpr const char* kReadErrorText = "Erreur de lecture sur disque";
inline constexpr const char* kWriteErrorText = "Erreur d'écriture sur disque";

// The text for an errno met while opening or reading a file the user chose.
// Reads keep the bare run-time text: the user has just picked that file.
std::string readErrorText(int errorNumber);

// The text for an errno met while writing `path`. The path is named because
// it may differ from the one the user typed (the extension rule).
std::string writeErrorText(int errorNumber, const std::string& path);

} // namespace lrp
