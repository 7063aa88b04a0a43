// Read Sol. and Read Sectors: results from outside laid over the picture.
#include "app/instance_name.hpp"
#include "app/window_session.hpp"
#include "files/file_names.hpp"
#include "files/overlay_files.hpp"
#include "render/drawings.hpp"

namespace lrp {

void WindowSession::readSolution(const std::optional<std::string>& path) {
    // The shared open dialog keeps this filter for the rest of the run.
    openFilter_ = kSolutionFilter;
    if (path) ReadSolutionFile(*solution_, solutionFileName(*path));
    // Also on cancel: that brings back the routes a redraw removed.
    DrawSolution(canvas_, *store_, *solution_, *view_);
}

void WindowSession::readSectors(const std::optional<std::string>& path,
                                const MessageShown& message) {
    if (!path) return;
    view_->sectorsShown = true;
    ReadSectorsFile(*sectors_, *path);
    sectors_->SectorsInstanceName = upperCaseLetters(sectors_->SectorsInstanceName);
    if (sectors_->SectorsInstanceName != instanceName_) message(kSectorsMismatchText);
    DrawSectors(canvas_, *store_, *sectors_, *view_);
}

} // namespace lrp
