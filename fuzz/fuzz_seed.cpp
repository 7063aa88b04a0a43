// The seed reading of "Read Graph" and the stricter one of the command line
// (no seed, a seed it would cut: refused): the first number of any file, and
// the conversion of any run of characters. Only the system's own errors may
// come out, and their English text is made too.
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"
#include "files/number_reader.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lrp::fuzz::InputFile input;
    const std::string& path = input.hold(data, size);
    try {
        (void)lrp::readInstanceSeed(path);
    } catch (const lrp::Error& e) {
        (void)lrp::placedEnglishText(e);
    }
    try {
        (void)lrp::readSeedStrictly(path);
    } catch (const lrp::Error& e) {
        (void)lrp::placedEnglishText(e);
    }
    (void)lrp::looksLikeInstanceFile(path);
    try {
        (void)lrp::parseInteger(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const lrp::NumberFormatError&) {
    }
    return 0;
}
