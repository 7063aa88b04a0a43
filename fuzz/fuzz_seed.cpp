// The seed reading of "Read Graph": the first number of any file, and the
// conversion of any run of characters. Only the system's own errors may come out.
#include "files/instance_file.hpp"
#include "files/number_reader.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lrp::fuzz::InputFile input;
    try {
        (void)lrp::readInstanceSeed(input.hold(data, size));
    } catch (const lrp::Error&) {
    }
    try {
        (void)lrp::parseInteger(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const lrp::NumberFormatError&) {
    }
    return 0;
}
