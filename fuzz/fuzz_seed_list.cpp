// The seed list of `generate --seed-list`: any file read as seeds. Only the
// system's own errors may come out, each naming the file and its line.
#include "input_file.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "sets/seed_sequence.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lrp::fuzz::InputFile input;
    const std::string& path = input.hold(data, size);
    try {
        (void)lrp::sets::readSeedList(path);
    } catch (const lrp::Error& e) {
        if (e.file() != path) std::abort(); // every failure names the list
        (void)lrp::placedEnglishText(e);
    }
    return 0;
}
