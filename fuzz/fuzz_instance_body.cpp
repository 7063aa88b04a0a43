// The body check every command runs on an instance file: any bytes compared
// with one rebuilt instance. It must end with a verdict or the system's own
// errors, whatever the file holds.
#include "files/instance_loader.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lrp::fuzz::InputFile input;
    // Built once: the comparison, not the generation, is under test.
    static const lrp::LoadedInstance city = lrp::rebuildInstance(123456790, lrp::kDefaultSliders);
    try {
        (void)lrp::findBodyDifference(input.hold(data, size), *city.store, city.seed);
    } catch (const lrp::Error& e) {
        (void)lrp::placedEnglishText(e);
    }
    return 0;
}
