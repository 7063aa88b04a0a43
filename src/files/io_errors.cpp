#include "files/io_errors.hpp"

#include "model/errors.hpp"

#include <cerrno>

namespace lrp {

std::string readErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return kFileNotFoundText;
    case ENOTDIR:
        return kPathNotFoundText;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kAccessDeniedText;
    default:
        return kReadErrorText;
    }
}

std::string writeErrorText(int errorNumber, const std::string& path) {
    const char* reason = kWriteErrorText;
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        // Creating a file fails this way only when its folder is missing.
        reason = kPathNotFoundText;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        reason = kAccessDeniedText;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        reason = kDiskFullText;
        break;
    default:
        break;
    }
    std::string text = reason;
    text += " : ";
    text += path;
    return text;
}

} // namespace lrp
