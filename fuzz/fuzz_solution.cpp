// "Read Sol." on any file: the routes are read, then drawn over the city.
#include "drawn_city.hpp"
#include "files/overlay_files.hpp"

namespace {
lrp::fuzz::DrawnCity* city = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lrp::fuzz::startHeadlessGui();
    city = new lrp::fuzz::DrawnCity; // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    lrp::fuzz::readThenDraw<lrp::SolutionTables>(*city, data, size, lrp::ReadSolutionFile,
                                                 lrp::DrawSolution);
    return 0;
}
