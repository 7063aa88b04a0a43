#pragma once
// The options of `render` that choose the look: the window's picture or a
// figure for print, and the figure's width, resolution, labels and title.
#include "cli/render_job.hpp"

#include <string>

namespace CLI {
class App;
}

namespace lrp::cli {

struct StyleArguments {
    std::string style = "window";
    double widthCm = 16;
    int dpi = 300;
    std::string labels = "depots";
    std::string title;
};

void addStyleOptions(CLI::App& command, StyleArguments& args);

// Sets the job's style and figure options; ArgumentError for an
// option of one look given with the other.
void applyStyle(const StyleArguments& args, const CLI::App& command, RenderJob& job);

} // namespace lrp::cli
