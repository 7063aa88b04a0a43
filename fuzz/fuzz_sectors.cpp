// "Read Sectors" on any file: the sectors are read, then drawn over the city.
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
    lrp::fuzz::readThenDraw<lrp::SectorTables>(*city, data, size, lrp::ReadSectorsFile,
                                               lrp::DrawSectors);
    return 0;
}
