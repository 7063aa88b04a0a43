#pragma once
// The options of `render` that choose the look: the window's picture or a
// figure for print, and the figure's width, height limit, resolution, labels
// and title; the HTML view takes the title alone.
#include "cli/render_job.hpp"

#include <string>

namespace CLI {
class App;
}

namespace lrp::cli {

struct StyleArguments {
    std::string style = "window";
    double widthCm = 16;
    double maxHeightCm = 0;
    int dpi = 300;
    std::string labels = "depots";
    std::string title;
};

void addStyleOptions(CLI::App& command, StyleArguments& args);

// Sets the job's style and figure options; ArgumentError for an
// option of one look given with the other, or any look's but --title with
// the HTML view (`htmlView`).
void applyStyle(const StyleArguments& args, const CLI::App& command, bool htmlView, RenderJob& job);

} // namespace lrp::cli
