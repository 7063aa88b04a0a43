#pragma once
// Name rules for the files the user chooses. The extension is the part of the
// file name from its last "." on; "\", ":" and "/" separate folders, so dots
// in folder names never count. "/" is a separator too because on this
// platform it is the one users actually type.
#include <string>

namespace lrp {

// The name without its extension, when its file-name part has one.
std::string stripExtension(const std::string& name);

// stripExtension(name) + extension (extension given with its dot).
std::string replaceExtension(const std::string& name, const std::string& extension);

// The file-name part: what follows the last "\", ":" or "/".
std::string fileNamePart(const std::string& name);

// The name this system gives the file: what follows the last "/" alone.
// ":" and "\" are ordinary characters of a name here, so what is shown or
// written under the name (a page's title, a folder's picture) keeps them.
std::string systemFileName(const std::string& path);

// The folder part, separator included ("" when the name has none).
std::string folderPart(const std::string& name);

inline std::string instanceFileName(const std::string& chosen) {
    return replaceExtension(chosen, ".dat");
}
inline std::string solutionFileName(const std::string& chosen) {
    return replaceExtension(chosen, ".txt");
}
inline std::string bmpFileName(const std::string& chosen) {
    return replaceExtension(chosen, ".Bmp");
}
inline std::string jpegFileName(const std::string& chosen) {
    return replaceExtension(chosen, ".jpg");
}

} // namespace lrp
