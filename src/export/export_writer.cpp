#include "export/export_writer.hpp"

#include "files/atomic_write.hpp"
#include "files/file_names.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lrp::exporting {

namespace {

constexpr std::pair<const char*, ExportFormat> kFormats[] = {
    {"json", ExportFormat::Json},       {"nearp", ExportFormat::Nearp},
    {"graphml", ExportFormat::GraphMl}, {"geojson", ExportFormat::GeoJson},
    {"csv", ExportFormat::Csv},
};

[[noreturn]] void failWriting(int errorNumber, const std::string& target) {
    throw InputOutputError(writeErrorText(errorNumber, target));
}

// A hidden folder made in `parent` for the files until they are complete;
// removed with what it holds unless it was renamed into place.
class StagingFolder {
public:
    // mkdir, not mkdtemp: a new folder renamed into place gets the mode the
    // user's umask gives, as any folder would.
    StagingFolder(const std::string& parent, const std::string& target) {
        const std::string stem =
            (parent.empty() ? "" : parent + "/") + ".lrpcity-export-" + std::to_string(::getpid());
        for (int attempt = 0; path_.empty(); ++attempt) {
            const std::string path = stem + "-" + std::to_string(attempt);
            if (::mkdir(path.c_str(), 0777) == 0)
                path_ = path;
            else if (errno != EEXIST || attempt == 1000)
                failWriting(errno, target);
        }
    }
    ~StagingFolder() {
        std::error_code ignored; // best effort while the real error goes to the user
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::optional<ExportFormat> exportFormatNamed(const std::string& name) {
    for (const auto& [text, format] : kFormats)
        if (name == text) return format;
    return std::nullopt;
}

std::string exportFormatName(ExportFormat format) {
    for (const auto& [text, named] : kFormats)
        if (named == format) return text;
    return {};
}

std::string exportFormatNames() {
    std::string names;
    for (const auto& [text, format] : kFormats)
        names += (names.empty() ? "" : ", ") + std::string(text);
    return names;
}

void writeFilesTogether(const std::string& folder,
                        const std::map<std::string, std::string>& files) {
    struct stat info {};
    const bool exists = ::stat(folder.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) failWriting(errno, folder);
    if (exists && !S_ISDIR(info.st_mode)) failWriting(ENOTDIR, folder);
    // Staged inside an existing folder, beside a new one: either way on the
    // same file system, so the renames below cannot half-fail on space.
    StagingFolder staging(exists ? folder : parentOf(folder), folder);
    for (const auto& [name, bytes] : files) {
        try {
            writeBytesAtomically(staging.path() + "/" + name, bytes);
        } catch (const InputOutputError& error) {
            // The reason stays; the place named is the folder the user chose.
            const std::string text = error.what();
            throw InputOutputError(text.substr(0, text.find(" : ")) + " : " + folder);
        }
    }
    if (!exists) {
        if (::rename(staging.path().c_str(), folder.c_str()) != 0) failWriting(errno, folder);
        staging.release();
        return;
    }
    for (const auto& [name, bytes] : files) {
        const std::string from = staging.path() + "/" + name;
        const std::string to = folder + "/" + name;
        if (::rename(from.c_str(), to.c_str()) != 0) failWriting(errno, to);
    }
}

void writeExport(const InstanceTables& tables, const ExportRequest& request) {
    switch (request.format) {
    case ExportFormat::Json:
        writeBytesAtomically(request.output, jsonText(tables));
        return;
    case ExportFormat::Nearp: {
        NearpOptions options = request.nearp;
        if (options.name.empty()) options.name = stripExtension(fileNamePart(request.output));
        writeBytesAtomically(request.output, nearpText(tables, options));
        return;
    }
    case ExportFormat::GraphMl:
        writeBytesAtomically(request.output, graphmlText(tables, request.placement));
        return;
    case ExportFormat::GeoJson:
        if (request.split)
            writeFilesTogether(request.output, geojsonFiles(tables, request.placement));
        else
            writeBytesAtomically(request.output, geojsonText(tables, request.placement));
        return;
    case ExportFormat::Csv:
        writeFilesTogether(request.output, csvFiles(tables));
        return;
    }
}

} // namespace lrp::exporting
