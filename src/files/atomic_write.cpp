#include "files/atomic_write.hpp"

#include "files/file_names.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace lrp {

namespace {

[[noreturn]] void failWriting(int errorNumber, const std::string& target) {
    throw writeError(errorNumber, target);
}

std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash + 1);
}

// Six random letters or digits in place of the pattern's "XXXXXX".
void fillRandomPart(std::string& name, std::size_t end, std::random_device& random) {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    for (std::size_t i = end - 6; i < end; ++i)
        name[i] = kChars[pick(random)];
}

// The temporary file's name in `folder`: hidden, after the target's name,
// ending with its extension, and short enough for the file system even when
// the target's own name is near the limit.
std::string temporaryPattern(const std::string& folder, const std::string& name,
                             std::string& extension) {
    extension = name.substr(stripExtension(name).size());
    const std::size_t fixed = 1 + 7; // the leading "." and "-XXXXXX"
    if (fixed + extension.size() > NAME_MAX) extension.clear();
    const std::size_t room = NAME_MAX - fixed - extension.size();
    return folder + "." + name.substr(0, std::min(room, name.size())) + "-XXXXXX" + extension;
}

// Creates the temporary file beside the plan's file, with the mode the
// file will have, and returns its open descriptor; `path` gets its name.
int createTemporary(const ReplacePlan& plan, std::string& path) {
    // Split where the file system does: "\\" and ":" are plain characters here.
    const std::size_t slash = plan.file.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string extension;
    const std::string pattern =
        temporaryPattern(plan.file.substr(0, nameStart), plan.file.substr(nameStart), extension);
    std::random_device random;
    std::string name = pattern;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fillRandomPart(name, name.size() - extension.size(), random);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creationMode(plan.mode));
        if (fd >= 0) {
            path = name;
            return fd;
        }
        if (errno != EEXIST) failWriting(errno, plan.target);
    }
    failWriting(EEXIST, plan.target);
}

// Gives the file exactly the replaced file's mode (the umask may have
// narrowed it, and set-id bits are not given at creation), flushes it to
// the disk and closes it; close can report a delayed write error.
void finishFile(int fd, const ReplacePlan& plan) {
    int error = 0;
    if (plan.mode && ::fchmod(fd, *plan.mode) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) failWriting(error, plan.target);
}

void writeInPlace(const ReplacePlan& plan, std::string_view bytes) {
    const int fd = ::open(plan.file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) failWriting(errno, plan.target);
    try {
        writeAllTo(fd, bytes, plan.target);
    } catch (...) {
        ::close(fd);
        throw;
    }
    int error = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) failWriting(error, plan.target);
}

// A complete temporary file beside its target; removed unless it was
// renamed into place.
class StagedFile {
public:
    explicit StagedFile(ReplacePlan plan) : plan_(std::move(plan)) {}
    ~StagedFile() {
        // Best effort while another error is already on its way to the user.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void write(std::string_view bytes) {
        const int fd = createTemporary(plan_, path_);
        try {
            writeAllTo(fd, bytes, plan_.target);
        } catch (...) {
            ::close(fd); // the write error is the one to report
            throw;
        }
        finishFile(fd, plan_);
    }

    void write(const std::function<void(const std::string&)>& writeTo) {
        const int created = createTemporary(plan_, path_);
        if (::close(created) != 0) failWriting(errno, plan_.target);
        writeTo(path_);
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) failWriting(errno, plan_.target);
        finishFile(fd, plan_);
    }

    // Renames the file over its target. With `keepOld`, the replaced file's
    // contents stay under the temporary name (an exchange), so that undo()
    // can put them back; where the file system cannot exchange, they are
    // lost and undo() cannot restore them.
    void putInPlace(bool keepOld) {
        if (keepOld && plan_.mode &&
            ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, plan_.file.c_str(), RENAME_EXCHANGE) ==
                0) {
            holdsOld_ = true;
            placed_ = true;
            return;
        }
        if (::rename(path_.c_str(), plan_.file.c_str()) != 0) failWriting(errno, plan_.target);
        path_.clear();
        placed_ = true;
    }

    // Puts back what was there before putInPlace; false when it cannot.
    bool undo() {
        if (!placed_) return true;
        if (holdsOld_)
            return ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, plan_.file.c_str(),
                               RENAME_EXCHANGE) == 0;
        return !plan_.mode && ::unlink(plan_.file.c_str()) == 0;
    }

    const ReplacePlan& plan() const { return plan_; }

private:
    ReplacePlan plan_;
    std::string path_; // the temporary file, while it exists
    bool placed_ = false;
    bool holdsOld_ = false;
};

// Two targets that are one file: by path, and by identity once it exists.
bool sameFile(const ReplacePlan& a, const ReplacePlan& b) {
    struct stat first {
    }, second{};
    if (::stat(a.file.c_str(), &first) == 0 && ::stat(b.file.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    std::unique_ptr<char, decltype(&std::free)> folderA(
        ::realpath(folderOf(a.file).c_str(), nullptr), &std::free);
    std::unique_ptr<char, decltype(&std::free)> folderB(
        ::realpath(folderOf(b.file).c_str(), nullptr), &std::free);
    return folderA && folderB && std::string(folderA.get()) == folderB.get() &&
           fileNamePart(a.file) == fileNamePart(b.file);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Puts the group's files back as they were; the names it could not restore.
std::vector<std::string> undoAll(std::vector<std::unique_ptr<StagedFile>>& staged) {
    std::vector<std::string> kept;
    for (auto it = staged.rbegin(); it != staged.rend(); ++it)
        if (!(*it)->undo()) kept.push_back((*it)->plan().target);
    return kept;
}

} // namespace

void writeAllTo(int fd, std::string_view bytes, const std::string& target) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failWriting(errno, target);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

mode_t creationMode(const std::optional<mode_t>& replacedMode) {
    return replacedMode ? (*replacedMode & 0777) : 0666;
}

ReplacePlan planReplacement(const std::string& target, AtLink atLink) {
    ReplacePlan plan{target, target, std::nullopt, false};
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return plan; // a new file; a missing folder fails on creation
        failWriting(errno, target);
    }
    if (S_ISLNK(info.st_mode) && atLink == AtLink::Refuse)
        throw notRegularFileError(info.st_mode, target, true);
    if (S_ISLNK(info.st_mode)) {
        // The file a link leads to is replaced, so the link stays.
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(target.c_str(), nullptr),
                                                         &std::free);
        if (!real) {
            InputOutputError error = writeError(errno, target);
            if (errno == ENOENT) error.setDetail("is a symbolic link to nothing");
            throw error;
        }
        plan.file = real.get();
        if (::stat(plan.file.c_str(), &info) != 0) failWriting(errno, target);
    }
    // Only a regular file may be replaced: a rename over a device, a fifo or
    // a folder would swap out the node itself (/dev/full would become a
    // plain file).
    if (!S_ISREG(info.st_mode)) throw notRegularFileError(info.st_mode, target, true);
    // A file the user may not write is not replaced, even when its folder
    // would allow the rename.
    if (::access(plan.file.c_str(), W_OK) != 0) failWriting(errno, target);
    // Nor one marked read-only, which root may write all the same: the mark
    // is the user's word that the file must stay.
    if ((info.st_mode & 0222) == 0) throw readOnlyFileError(target);
    plan.mode = info.st_mode & 07777;
    plan.inPlace = ::access(folderOf(plan.file).c_str(), W_OK) != 0;
    return plan;
}

void writeFileAtomically(const std::string& target,
                         const std::function<void(const std::string& tempPath)>& writeTo,
                         AtLink atLink) {
    const ReplacePlan plan = planReplacement(target, atLink);
    if (plan.inPlace) {
        writeTo(plan.file);
        return;
    }
    StagedFile staged(plan);
    staged.write(writeTo);
    staged.putInPlace(false);
}

void writeBytesAtomically(const std::string& target, std::string_view bytes, AtLink atLink) {
    const ReplacePlan plan = planReplacement(target, atLink);
    if (plan.inPlace) {
        writeInPlace(plan, bytes);
        return;
    }
    StagedFile staged(plan);
    staged.write(bytes);
    staged.putInPlace(false);
}

void writeFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files,
                          AtLink atLink) {
    std::vector<ReplacePlan> plans;
    for (const auto& [target, bytes] : files) {
        plans.push_back(planReplacement(target, atLink));
        for (std::size_t i = 0; i + 1 < plans.size(); ++i)
            if (sameFile(plans[i], plans.back())) {
                InputOutputError error = writeError(EINVAL, target);
                error.setDetail("is the same file as " + plans[i].target +
                                ", and both cannot be written");
                throw error;
            }
    }
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (!plans[i].inPlace) {
            staged.push_back(std::make_unique<StagedFile>(plans[i]));
            staged.back()->write(files[i].second);
        }
    std::vector<std::string> writtenInPlace;
    try {
        for (auto& file : staged)
            file->putInPlace(true);
        // A file in a folder the user may not write can only be written in
        // place, last, once every other file is there.
        for (std::size_t i = 0; i < plans.size(); ++i)
            if (plans[i].inPlace) {
                writtenInPlace.push_back(plans[i].target);
                writeInPlace(plans[i], files[i].second);
            }
    } catch (InputOutputError& error) {
        std::vector<std::string> kept = undoAll(staged);
        std::string detail = error.detail();
        if (!writtenInPlace.empty()) {
            detail += "; " + writtenInPlace.back() + " may be partly written";
            writtenInPlace.pop_back();
        }
        kept.insert(kept.end(), writtenInPlace.begin(), writtenInPlace.end());
        if (!kept.empty()) detail += "; replaced all the same: " + joined(kept);
        error.setDetail(detail);
        throw;
    }
}

InputOutputError readOnlyFileError(const std::string& target) {
    InputOutputError error = writeError(EACCES, target);
    error.setDetail("is read-only; not replaced");
    return error;
}

bool isAtomicTemporaryName(const std::string& name) {
    // "." + target name + "-XXXXXX" + the target's extension.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < 9 || name[0] != '.') return false;
    const std::string extension = name.substr(dot);
    if (extension.size() < 2 || name[dot - 7] != '-') return false;
    for (std::size_t i = dot - 6; i < dot; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    const std::string target = name.substr(1, dot - 8);
    return target.size() > extension.size() && target.ends_with(extension);
}

void checkWritable(const std::string& target) {
    const ReplacePlan plan = planReplacement(target);
    if (plan.inPlace) return;
    // Only creating the temporary file tells for sure (a read-only mount, a
    // full inode table, an access list): try it, and leave nothing.
    std::string path;
    const int fd = createTemporary(plan, path);
    ::close(fd);
    ::unlink(path.c_str());
}

} // namespace lrp
