// New Graph, Read Graph and Save Graph: the commands that make an instance
// current or write it out.
#include "files/file_names.hpp"
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"
#include "model/checked.hpp"
#include "ui/body_warning.hpp"
#include "ui/error_report.hpp"
#include "ui/main_window.hpp"

#include <QPushButton>

namespace lrp {

void TForm1::NewGraphClick() {
    command(&TForm1::newGraphSteps);
}
void TForm1::ReadGraphClick() {
    command(&TForm1::readGraphSteps);
}
void TForm1::SaveGraphClick() {
    command(&TForm1::saveGraphSteps);
}

void TForm1::newGraphSteps() {
    // The counter moves on even when the generation fails, so the next New
    // Graph tries the next seed of the series instead of the failing one.
    instanceCounter_ = checkedAdd(instanceCounter_, 1);
    view_->sectorsShown = false;
    random_.setSeed(static_cast<uint32_t>(checkedAdd(instanceCounter_, kSeriesSeedBase)));
    ReadGenerationParameters();
    generateInstance();
    instanceName_.clear();
    view_->GraphSource = InstanceSource::New;
    readSectors_->setEnabled(false);
    saveGraph_->setEnabled(true);
    saveImageAsBmp_->setEnabled(true);
    saveImageAsJpg_->setEnabled(true);
    DrawInstance();
}

void TForm1::readGraphSteps() {
    const auto chosen = env_.openFile(this, kOpenDialogTitle, openFilter_);
    if (!chosen) return;
    ReadGenerationParameters();
    view_->sectorsShown = false;
    const int32_t seed = readInstanceSeed(*chosen);
    setWindowTitle(QString::fromStdString("Application : " + instanceName_));
    readSectors_->setEnabled(true);
    saveGraph_->setEnabled(false);
    saveImageAsBmp_->setEnabled(true);
    saveImageAsJpg_->setEnabled(true);
    button1_->setEnabled(true);
    // The file stores no slider positions: a body that is not the instance
    // just drawn means it was made with other sliders, or edited.
    if (const auto difference = findBodyDifference(*chosen, *store_, seed))
        env_.showMessage(this, bodyDifferenceWarning(*difference));
}

int32_t TForm1::readInstanceSeed(const std::string& path) {
    const int32_t seed = lrp::readInstanceSeed(path);
    random_.setSeed(static_cast<uint32_t>(seed));
    ReadGenerationParameters();
    generateInstance();
    view_->GraphSource = InstanceSource::New;
    saveGraph_->setEnabled(true);
    saveImageAsBmp_->setEnabled(true);
    saveImageAsJpg_->setEnabled(true);
    view_->sectorsShown = false;
    instanceName_ = upperCaseLetters(fileNamePart(path));
    DrawInstance();
    return seed;
}

void TForm1::saveGraphSteps() {
    const auto chosen = env_.saveFile(this, kSaveFilter);
    if (!chosen) return;
    const std::string path = instanceFileName(*chosen);
    // Always the seed of the instance in memory, whichever command made it:
    // a Read Graph whose redraw failed leaves Save Graph enabled.
    WriteInstanceFile(*store_, instanceSeed_, path);
    // The saved file's name line now names the instance.
    instanceName_ = upperCaseLetters(fileNamePart(path));
}

} // namespace lrp
