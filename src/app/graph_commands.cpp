// New Graph, Read Graph and Save Graph: the commands that make an instance
// current or write it out.
#include "app/body_warning.hpp"
#include "app/instance_name.hpp"
#include "app/window_session.hpp"
#include "files/file_names.hpp"
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"
#include "model/checked.hpp"

namespace lrp {

void WindowSession::newGraph(const SliderPositions& sliders, ViewFields& fields,
                             const ProgressShown& progress) {
    // The counter moves on even when the generation fails, so the next New
    // Graph tries the next seed of the series instead of the failing one.
    instanceCounter_ = checkedAdd(instanceCounter_, 1);
    view_->sectorsShown = false;
    random_.setSeed(static_cast<uint32_t>(checkedAdd(instanceCounter_, kSeriesSeedBase)));
    readGenerationParameters(sliders);
    generateInstance(progress);
    instanceName_.clear();
    view_->GraphSource = InstanceSource::New;
    windowView_.readSectorsEnabled = false;
    windowView_.saveGraphEnabled = true;
    windowView_.saveImagesEnabled = true;
    drawInstance(fields);
}

void WindowSession::readGraph(const std::optional<std::string>& path,
                              const SliderPositions& sliders, ViewFields& fields,
                              const ProgressShown& progress, const MessageShown& message) {
    if (!path) return;
    readGenerationParameters(sliders);
    view_->sectorsShown = false;
    const int32_t seed = rebuildFromSeed(*path, sliders, fields, progress);
    windowView_.title = "Application : " + instanceName_;
    windowView_.readSectorsEnabled = true;
    windowView_.saveGraphEnabled = false;
    windowView_.saveImagesEnabled = true;
    // The file stores no slider positions: a body that is not the instance
    // just drawn means it was made with other sliders, or edited.
    if (const auto difference = findBodyDifference(*path, *store_, seed))
        message(bodyDifferenceWarning(*difference));
}

int32_t WindowSession::rebuildFromSeed(const std::string& path, const SliderPositions& sliders,
                                       ViewFields& fields, const ProgressShown& progress) {
    const int32_t seed = readInstanceSeed(path);
    random_.setSeed(static_cast<uint32_t>(seed));
    readGenerationParameters(sliders);
    generateInstance(progress);
    view_->GraphSource = InstanceSource::New;
    // Enabled before the redraw: a redraw that fails leaves Save Graph on,
    // and it writes the seed of this instance.
    windowView_.saveGraphEnabled = true;
    windowView_.saveImagesEnabled = true;
    view_->sectorsShown = false;
    instanceName_ = upperCaseLetters(fileNamePart(path));
    drawInstance(fields);
    return seed;
}

void WindowSession::saveGraph(const std::optional<std::string>& path) {
    if (!path) return;
    const std::string file = instanceFileName(*path);
    // Always the seed of the instance in memory, whichever command made it:
    // a Read Graph whose redraw failed leaves Save Graph enabled.
    WriteInstanceFile(*store_, instanceSeed_, file);
    // The saved file's name line now names the instance.
    instanceName_ = upperCaseLetters(fileNamePart(file));
}

} // namespace lrp
