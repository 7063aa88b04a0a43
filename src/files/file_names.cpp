/*
 * Splits names purely as text, without touching the disk. One search for the last separator gives
 * both halves, so folderPart(name) + fileNamePart(name) is name again.
 */
#include "files/file_names.hpp"

namespace lrp {

namespace {
constexpr const char* kFolderSeparators = "\\:/";
constexpr const char* kExtensionOrSeparator = ".\\:/";

// Index just past the last folder separator (0 when there is none).
std::size_t fileNameStart(const std::string& name) {
    const std::size_t last = name.find_last_of(kFolderSeparators);
    return last == std::string::npos ? 0 : last + 1;
}
} // namespace

std::string stripExtension(const std::string& name) {
    const std::size_t last = name.find_last_of(kExtensionOrSeparator);
    // When the last hit is a separator, the dots before it belong to folders: "v1.2/city" stays
    // whole, while "v1.2/city.dat" loses ".dat".
    if (last == std::string::npos || name[last] != '.') return name;
    return name.substr(0, last);
}

std::string replaceExtension(const std::string& name, const std::string& extension) {
    return stripExtension(name) + extension;
}

std::string fileNamePart(const std::string& name) {
    return name.substr(fileNameStart(name));
}

std::string systemFileName(const std::string& path) {
    const std::size_t last = path.rfind('/');
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string folderPart(const std::string& name) {
    return name.substr(0, fileNameStart(name));
}

} // namespace lrp
