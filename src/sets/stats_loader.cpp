#include "sets/stats_loader.hpp"

#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "sets/manifest.hpp"

namespace lrp::sets {

FileStats loadFileStats(const std::string& path, const SliderPositions& sliders, bool checkBody) {
    try {
        const LoadedInstance city =
            loadInstanceFile(path, sliders, checkBody ? BodyCheck::Refuse : BodyCheck::Skip);
        return {city.seed, statsOf(*city.store)};
    } catch (const InstanceBodyError&) {
        throw;
    } catch (const RangeError& error) {
        throw InputOutputError(path + ": its seed with sliders " + slidersText(sliders) +
                               " builds no instance (" + error.what() + ")");
    } catch (const Error& error) {
        throw InputOutputError(path + ": " + error.what());
    }
}

} // namespace lrp::sets
