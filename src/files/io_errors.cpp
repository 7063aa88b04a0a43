/*
 * Maps an errno to two texts carried by one InputOutputError: a French one for the window and an
 * English detail for the command line. readError and writeError pair the two and set the path as
 * the place; notRegularFileError starts from one of them and then gives its own detail. Several
 * errnos share one French text, so the English is often the more exact.
 */
#include "files/io_errors.hpp"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace lrp {

namespace {

// Reads keep the bare run-time text: the user has just picked that file.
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

// The path is named because it may differ from the one the user typed (the
// extension rule).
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
    // A full disk while writing "out/a.txt" gives "Disque plein : out/a.txt".
    std::string text = reason;
    text += " : ";
    text += path;
    return text;
}

} // namespace

std::string englishReason(int errorNumber, bool writing) {
    switch (errorNumber) {
    case ENOENT:
        return writing ? "its folder does not exist" : "no such file";
    case ENOTDIR:
        return "a part of its path is not a folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "is a folder, not a file";
    case ELOOP:
        return "is a symbolic link, which is not followed here";
    case EROFS:
        return "the file system is read-only";
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is exhausted";
    case EFBIG:
        return "the file would exceed the largest size allowed";
    case ETXTBSY:
    case EBUSY:
        return "the file is busy";
    default:
        break;
    }
    // glibc's own English description, never translated.
    const char* description = ::strerrordesc_np(errorNumber);
    // The description is null for a number glibc does not know, which then reads "error 9999",
    // say.
    std::string text = description ? description : "error " + std::to_string(errorNumber);
    // Lowers the first letter so that the text can follow the prefix below, but only when the
    // second character comes after 'Z', as small letters do: "Input/output error" becomes
    // "input/output error", while "RFS specific error" keeps its capitals.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return (writing ? "cannot be written: " : "cannot be read: ") + text;
}

InputOutputError readError(int errorNumber, const std::string& path) {
    InputOutputError error(readErrorText(errorNumber));
    error.setPlace(path);
    error.setDetail(englishReason(errorNumber, false));
    return error;
}

InputOutputError writeError(int errorNumber, const std::string& path) {
    InputOutputError error(writeErrorText(errorNumber, path));
    error.setPlace(path);
    error.setDetail(englishReason(errorNumber, true));
    return error;
}

InputOutputError notRegularFileError(mode_t mode, const std::string& path, bool writing) {
    // No errno belongs to this case, so EACCES is passed to get the "access denied" text from
    // either mapping; its "permission denied" detail would mislead and is replaced below. The link
    // branch needs a mode from lstat, since stat follows links.
    InputOutputError error = writing ? writeError(EACCES, path) : readError(EACCES, path);
    if (S_ISDIR(mode))
        error.setDetail("is a folder, not a file");
    else if (S_ISLNK(mode))
        error.setDetail("is a symbolic link, which is not followed here");
    else
        error.setDetail("is not a regular file (a device, a fifo or a socket)");
    return error;
}

} // namespace lrp
