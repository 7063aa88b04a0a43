/*
 * Loads an instance file, takes its figures from the rebuilt store and adds the file's path to
 * errors on their way out.
 */
#include "sets/stats_loader.hpp"

#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/manifest.hpp"

namespace lrp::sets {

FileStats loadFileStats(const std::string& path, const SliderPositions& sliders, bool checkBody) {
    try {
        const LoadedInstance city =
            loadInstanceFile(path, sliders, checkBody ? BodyCheck::Refuse : BodyCheck::Skip);
        return {city.seed, statsOf(*city.store)};
    } catch (const InstanceBodyError&) {
        // Handlers are tried in order, so this one comes first to pass the error on unchanged.
        throw;
    } catch (RangeError& error) {
        error.setPlace(path);
        error.setDetail("its seed builds no instance with sliders " + slidersText(sliders) + ": " +
                        englishText(error));
        throw;
    } catch (Error& error) {
        error.setPlace(path);
        throw;
    }
}

} // namespace lrp::sets
