// Read Sol. and Read Sectors: results from outside laid over the picture.
#include "files/file_names.hpp"
#include "files/overlay_files.hpp"
#include "render/drawings.hpp"
#include "ui/error_report.hpp"
#include "ui/main_window.hpp"

namespace lrp {

void TForm1::Button1Click() {
    command(&TForm1::readSolutionSteps);
}
void TForm1::ReadSectorsClick() {
    command(&TForm1::readSectorsSteps);
}

void TForm1::readSolutionSteps() {
    // The shared open dialog keeps this filter for the rest of the run.
    openFilter_ = kSolutionFilter;
    const auto chosen = env_.openFile(this, kOpenDialogTitle, openFilter_);
    if (chosen) ReadSolutionFile(*solution_, solutionFileName(*chosen));
    // Also on cancel: that brings back the routes a redraw removed.
    DrawSolution(canvas_, *store_, *solution_, *view_);
}

void TForm1::readSectorsSteps() {
    const auto chosen = env_.openFile(this, kOpenDialogTitle, openFilter_);
    if (!chosen) return;
    view_->sectorsShown = true;
    ReadSectorsFile(*sectors_, *chosen);
    sectors_->SectorsInstanceName = upperCaseLetters(sectors_->SectorsInstanceName);
    if (sectors_->SectorsInstanceName != instanceName_)
        env_.showMessage(this, kSectorsMismatchText);
    DrawSectors(canvas_, *store_, *sectors_, *view_);
}

} // namespace lrp
