/*
 * Registers the options that choose a picture's look and, once they are parsed, turns them into
 * the render job's style and figure settings. CLI11 writes the parsed values straight into a
 * StyleArguments, which must therefore outlive the parse. applyStyle then reads that struct
 * together with the command's option counts. The counts tell an option that was typed from one
 * left at its default, so a conflicting option is refused even when its value equals the default.
 */
#include "cli/render_style_options.hpp"

#include "cli/option_checks.hpp"
#include "model/errors.hpp"

#include <CLI/CLI.hpp>
#include <string_view>

namespace lrp::cli {
namespace {

// Both lists must spell the options as addStyleOptions and the command register them, since they
// are looked up by name.
constexpr const char* kPaperOnly[] = {"--width-cm", "--max-height-cm", "--dpi", "--labels",
                                      "--title"};
constexpr const char* kWindowOnly[] = {"--data", "--zoom", "--node-radius"};

} // namespace

void addStyleOptions(CLI::App& command, StyleArguments& args) {
    command
        .add_option("--style", args.style,
                    "window: the window's picture (default); paper: a figure for print")
        ->check(CLI::IsMember({"window", "paper"}));
    addRealOption(command, "--width-cm", args.widthCm,
                  "Paper style: the printed width in centimetres (default 16); line widths "
                  "and fonts are in points of that print",
                  figure::kLeastWidthCm, figure::kMostWidthCm);
    addRealOption(command, "--max-height-cm", args.maxHeightCm,
                  "Paper style: the tallest figure in centimetres; a taller city's map is "
                  "drawn smaller (default: none for one file, 22 for a folder)",
                  figure::kLeastHeightCm, figure::kMostHeightCm);
    command.add_option("--dpi", args.dpi, "Paper style: dots per inch of a raster figure (300)")
        ->check(wholeNumberIn(figure::kLeastDpi, figure::kMostDpi));
    command
        .add_option("--labels", args.labels,
                    "Paper style: node numbers shown: none, depots (default) or all")
        ->check(CLI::IsMember({"none", "depots", "all"}));
    command.add_option("--title", args.title, "Paper style: a title above the map");
}

void applyStyle(const StyleArguments& args, const CLI::App& command, bool htmlView,
                RenderJob& job) {
    if (htmlView) {
        // The view has one look of its own; only its title can be chosen.
        for (const char* option : kWindowOnly)
            if (command.count(option) > 0) throw ArgumentError(option, "does not apply to HTML");
        // Compared as text through string_view, since two const char* would be compared by
        // address. A title passes here and is stored below.
        for (const char* option : kPaperOnly)
            if (command.count(option) > 0 && std::string_view(option) != "--title")
                throw ArgumentError(option, "does not apply to HTML");
        if (command.count("--style") > 0) throw ArgumentError("--style", "does not apply to HTML");
        // The job's style and its other figure settings keep what they held.
        job.figure.title = args.title;
        return;
    }
    // The check on --style admits two names, so whatever is not paper is window.
    job.style = args.style == "paper" ? RenderStyle::Paper : RenderStyle::Window;
    if (job.style == RenderStyle::Window) {
        for (const char* option : kPaperOnly)
            if (command.count(option) > 0) throw ArgumentError(option, "belongs to --style paper");
        return;
    }
    for (const char* option : kWindowOnly)
        if (command.count(option) > 0)
            throw CLI::ValidationError(option, "belongs to the window's look, not --style paper");
    job.figure.widthCm = args.widthCm;
    job.figure.maxHeightCm = args.maxHeightCm;
    job.figure.dpi = args.dpi;
    // Depots is the fallback should nodeLabelsNamed not know the name.
    job.figure.labels = figure::nodeLabelsNamed(args.labels).value_or(figure::NodeLabels::Depots);
    job.figure.title = args.title;
}

} // namespace lrp::cli
