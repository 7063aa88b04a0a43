/*
 * Writes an instance's tables in the requested format, either as one file or as a group of files
 * in a folder. writeExport picks the text builder and passes its bytes to the atomic writers,
 * going through writeFilesTogether for CSV and split GeoJSON. exportTargets works out the paths
 * from the same request without writing, so its choice of cases has to match writeExport's. The
 * format names are converted both ways through one table.
 */
#include "export/export_writer.hpp"

#include "files/atomic_write.hpp"
#include "files/file_names.hpp"
#include "files/io_errors.hpp"
#include "model/errors.hpp"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lrp::exporting {

namespace {

// The order here is the order in which exportFormatNames lists the names.
constexpr std::pair<const char*, ExportFormat> kFormats[] = {
    {"json", ExportFormat::Json},       {"nearp", ExportFormat::Nearp},
    {"graphml", ExportFormat::GraphMl}, {"geojson", ExportFormat::GeoJson},
    {"csv", ExportFormat::Csv},
};

[[noreturn]] void failWriting(int errorNumber, const std::string& target) {
    throw writeError(errorNumber, target);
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
    // Only a missing path may go on to mkdir; another stat failure, such as a denied search
    // permission, is reported as it is.
    if (!exists && errno != ENOENT) failWriting(errno, folder);
    if (exists && !S_ISDIR(info.st_mode)) {
        InputOutputError error = writeError(ENOTDIR, folder);
        error.setDetail("is a file; a csv export goes into a folder");
        throw error;
    }
    // A new folder gets the mode the user's umask gives, as any folder would.
    if (!exists && ::mkdir(folder.c_str(), 0777) != 0) failWriting(errno, folder);
    std::vector<std::pair<std::string, std::string>> group;
    for (const auto& [name, bytes] : files)
        group.emplace_back(folder + "/" + name, bytes);
    try {
        writeFilesAtomically(group, AtLink::Refuse);
    } catch (...) {
        // Only a folder made by this call is removed, and rmdir refuses one that is not empty. Its
        // own result is ignored so that the caller gets the original error.
        if (!exists) ::rmdir(folder.c_str()); // empty again: nothing was put in place
        throw;
    }
}

std::vector<std::string> exportTargets(const ExportRequest& request) {
    std::vector<const char*> names;
    // For these two cases output names a folder; otherwise it is the file itself.
    if (request.format == ExportFormat::Csv)
        names = {"nodes.csv", "arcs.csv", "depots.csv", "vehicle.csv"};
    else if (request.format == ExportFormat::GeoJson && request.split)
        names = {"nodes.geojson", "arcs.geojson", "depots.geojson"};
    else
        return {request.output};
    std::vector<std::string> targets;
    for (const char* name : names)
        targets.push_back(request.output + "/" + name);
    return targets;
}

namespace {

// Applies to single-file exports only, since writeFilesTogether refuses links whatever
// outputChosen says.
AtLink atLinkOf(const ExportRequest& request) {
    return request.outputChosen ? AtLink::Refuse : AtLink::WriteThrough;
}

} // namespace

void writeExport(const InstanceTables& tables, const ExportRequest& request) {
    switch (request.format) {
    case ExportFormat::Json:
        writeBytesAtomically(request.output, jsonText(tables), atLinkOf(request));
        return;
    case ExportFormat::Nearp: {
        // Copied because the request is const and the name may have to be filled in from the
        // output's file name.
        NearpOptions options = request.nearp;
        if (options.name.empty()) options.name = stripExtension(fileNamePart(request.output));
        writeBytesAtomically(request.output, nearpText(tables, options), atLinkOf(request));
        return;
    }
    case ExportFormat::GraphMl:
        writeBytesAtomically(request.output, graphmlText(tables, request.placement),
                             atLinkOf(request));
        return;
    case ExportFormat::GeoJson:
        if (request.split)
            writeFilesTogether(request.output, geojsonFiles(tables, request.placement));
        else
            writeBytesAtomically(request.output, geojsonText(tables, request.placement),
                                 atLinkOf(request));
        return;
    case ExportFormat::Csv:
        writeFilesTogether(request.output, csvFiles(tables));
        return;
    }
}

} // namespace lrp::exporting
