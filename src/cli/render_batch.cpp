/*
 * Turns the arguments of one render request into the list of jobs to run, refusing what
 * contradicts itself with ArgumentError before anything is drawn. plannedJobs first asks
 * writesIntoFolder: a folder gets one job per instance with a derived file name, while a single
 * output file gets one job whose format follows its extension. Both paths start from a copy of the
 * caller's options and overwrite only what depends on the instance or output.
 */
#include "cli/render_batch.hpp"

#include "files/file_names.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <filesystem>
#include <set>

namespace lrp::cli {
namespace {

struct NamedFormat {
    const char* name;
    PictureFormat format;
    const char* extension;
};

// One row per format: plannedJobs compares rows by address, so a second row for the same format
// would make equal formats look different.
constexpr NamedFormat kFormats[] = {
    {"svg", PictureFormat::Svg, ".svg"}, {"pdf", PictureFormat::Pdf, ".pdf"},
    {"png", PictureFormat::Png, ".png"}, {"jpg", PictureFormat::Jpeg, ".jpg"},
    {"bmp", PictureFormat::Bmp, ".bmp"}, {"html", PictureFormat::Html, ".html"},
};

// Matches the exact spelling, so "PNG" is refused. The reference points into kFormats and stays
// valid.
const NamedFormat& formatNamed(const std::string& text) {
    for (const NamedFormat& f : kFormats)
        if (text == f.name) return f;
    throw ArgumentError("--format",
                        "svg, pdf, png, jpg, bmp or html expected, got " + quotedExcerpt(text));
}

const NamedFormat& namedFormatOf(PictureFormat format) {
    for (const NamedFormat& f : kFormats)
        if (f.format == format) return f;
    return kFormats[0];
}

std::vector<RenderJob> folderJobs(const BatchRequest& request, const RenderJob& options) {
    if (request.instances.size() > 1 && (request.solutionGiven || request.sectorsGiven))
        throw ArgumentError(request.solutionGiven ? "--solution" : "--sectors",
                            "names one file: with several instances each one's solution "
                            "is the .txt or .json file beside it");
    const NamedFormat& format =
        formatNamed(request.formatText.empty() ? "png" : request.formatText);
    std::vector<RenderJob> jobs;
    std::set<std::string> outputs;
    for (const std::string& instance : request.instances) {
        RenderJob job = options;
        job.instancePath = instance;
        job.format = format.format;
        // For output "figs" and png, both a/city.dat and b/city.dat become figs/city.png; the set
        // below refuses the second.
        const std::string name = stripExtension(systemFileName(instance)) + format.extension;
        job.outputPath = (std::filesystem::path(request.output) / name).string();
        // Makes the writer refuse a link at this path instead of writing through it.
        job.outputChosen = true;
        // The index page is written into the same folder after the views, so it would replace the
        // view of an index.dat.
        if (format.format == PictureFormat::Html && name == kIndexPage)
            throw ArgumentError("instance", "'" + instance + "' would be drawn as the folder's " +
                                                kIndexPage + ", which links the views");
        if (!outputs.insert(job.outputPath).second)
            throw ArgumentError("instance",
                                "two instances would both be drawn as '" + job.outputPath + "'");
        // A given solution gets here only with a single instance, and its path is already in the
        // copied options.
        if (!request.solutionGiven) {
            job.solutionPath = solutionBeside(instance);
            job.solutionFound = !job.solutionPath.empty();
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

} // namespace

bool htmlRequested(const BatchRequest& request) {
    if (!request.formatText.empty()) return request.formatText == "html";
    // An unknown extension compares unequal here without throwing; plannedJobs reports it later.
    return !writesIntoFolder(request) &&
           pictures::pictureFormatOf(request.output) == PictureFormat::Html;
}

std::string indexPagePath(const std::string& folder) {
    return (std::filesystem::path(folder) / kIndexPage).string();
}

bool writesIntoFolder(const BatchRequest& request) {
    const std::string& out = request.output;
    std::error_code error;
    // "figs/" counts before it exists, plain "figs" only once it is a directory. With the error
    // code, a failed lookup means false instead of an exception.
    return (!out.empty() && out.back() == '/') || std::filesystem::is_directory(out, error);
}

std::string solutionBeside(const std::string& instancePath) {
    // The window's route text first; a solver's JSON solution otherwise.
    for (const char* extension : {".txt", ".json"}) {
        const std::string solution = replaceExtension(instancePath, extension);
        // A link or a folder there is found too, and refused by name when
        // read (RenderJob::solutionFound), never followed nor passed over.
        std::error_code error;
        // An instance called city.txt must not be taken for its own solution; city.json is tried
        // next.
        if (solution != instancePath &&
            std::filesystem::exists(std::filesystem::symlink_status(solution, error)))
            return solution;
    }
    return {};
}

std::vector<RenderJob> plannedJobs(const BatchRequest& request, const RenderJob& options) {
    if (writesIntoFolder(request)) return folderJobs(request, options);
    if (request.instances.size() > 1)
        throw ArgumentError("--output", "a folder (ending in /) for several instances, "
                                        "got '" +
                                            request.output + "'");
    RenderJob job = options;
    // Needs at least one instance, which the required command option ensures.
    job.instancePath = request.instances.front();
    job.outputPath = request.output;
    job.format = pictureFormatOf(request.output);
    // "jpg" agrees with out.jpeg, since both lead to the same row; "pdf" with out.svg is refused.
    if (!request.formatText.empty() &&
        &formatNamed(request.formatText) != &namedFormatOf(job.format))
        throw ArgumentError("--format", "'" + request.formatText +
                                            "' disagrees with the extension of '" + request.output +
                                            "'");
    return {job};
}

} // namespace lrp::cli
