/*
 * Writes picture bytes through one owned stdio stream and throws errors that name the user's
 * target rather than the path opened. A writer must end with close, because buffered data may fail
 * only at the last flush. The destructor ignores that failure.
 */
#include "render/export_file.hpp"

#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <cerrno>

namespace lrp {
namespace {

constexpr size_t kBufferSize = 1 << 20;

} // namespace

ExportFile::ExportFile(const std::string& path, const std::string& target) : target_(target) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) fail(errno);
    std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
}

ExportFile::~ExportFile() {
    // Only after a failure already on its way to the user.
    if (file_) std::fclose(file_);
}

void ExportFile::write(const void* data, size_t size) {
    if (std::fwrite(data, 1, size, file_) != size) fail(errno);
}

void ExportFile::close() {
    std::FILE* file = file_;
    // Cleared before anything can throw, so the destructor cannot close the stream a second time.
    file_ = nullptr;
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    // fclose also flushes the buffer, so a full disk may first show here.
    if (std::fclose(file) != 0) fail(errno);
    if (failed) fail(error);
}

void ExportFile::fail(int errorNumber) const {
    throw writeError(errorNumber, target_);
}

void failPicture(const std::string& target, const std::string& reason,
                 const std::string& englishReason) {
    InputOutputError error("Image impossible à écrire (" + reason + ") : " + target);
    error.setPlace(target);
    error.setDetail("the picture cannot be written: " + englishReason);
    throw error;
}

} // namespace lrp
