// "Read Sol." on any file: the routes are read, then drawn over the city.
// They are drawn even after a failed read, as a later "Read Sol." cancelled
// in its dialog draws the tables as they stand.
#include "drawn_city.hpp"
#include "files/overlay_files.hpp"
#include "input_file.hpp"
#include "model/errors.hpp"

namespace {
lrp::fuzz::DrawnCity* city = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lrp::fuzz::startHeadlessGui();
    city = new lrp::fuzz::DrawnCity; // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static lrp::fuzz::InputFile input;
    static auto solution = std::make_unique<lrp::SolutionTables>();
    *solution = lrp::SolutionTables{}; // each input alone: no rows from the one before
    try {
        lrp::ReadSolutionFile(*solution, input.hold(data, size));
    } catch (const lrp::Error&) {
    }
    try {
        lrp::DrawSolution(city->canvas, *city->store, *solution, *city->view);
    } catch (const lrp::Error&) {
    }
    return 0;
}
