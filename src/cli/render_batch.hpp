#pragma once
// `render` over several instance files into a folder: one picture per
// instance, named after it, each with the solution found beside it by name
// (city.dat with city.txt), so a folder of instances becomes figures in one
// command.
#include "cli/render_job.hpp"

#include <string>
#include <vector>

namespace lrp::cli {

struct BatchRequest {
    std::vector<std::string> instances;
    std::string output;     // a file, or a folder (ending in "/", or one that exists)
    std::string formatText; // --format: svg, pdf, png, jpg, bmp or html; empty when not given
    bool solutionGiven = false;
    bool sectorsGiven = false;
};

// The page that links a folder's HTML views.
inline constexpr const char* kIndexPage = "index.html";

// The index page of a folder of views.
std::string indexPagePath(const std::string& folder);

// Whether the interactive HTML view is asked for (--format html, or one
// output file ending in .html).
bool htmlRequested(const BatchRequest& request);

// Whether the pictures go into a folder.
bool writesIntoFolder(const BatchRequest& request);

// One job per instance, each a copy of `options` with its instance, output,
// format and solution filled in. Throws ArgumentError for a request
// that cannot be met, before any work.
std::vector<RenderJob> plannedJobs(const BatchRequest& request, const RenderJob& options);

// The solution beside an instance: its name with ".txt" for its extension,
// or else ".json", when anything of that name is there (a link or a folder
// too, to be refused when read); empty otherwise.
std::string solutionBeside(const std::string& instancePath);

} // namespace lrp::cli
