#pragma once
// The export command's options, and their checks: a bad one raises
// ArgumentError naming it, so the command exits with 2 before any work
// (or, for what depends on the instance, before anything is written).
#include "cli/instance_input.hpp"
#include "export/export_writer.hpp"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lrp::cli {

// The options as typed; checked and converted only once CLI11 is done.
struct ExportArguments {
    std::vector<std::string> instancePaths; // empty when --seed is given
    InstanceInput instance;                 // the sliders and the body check
    std::string seedText;
    std::string formatName;
    std::string output;
    std::string depotText;
    std::string scaleText;
    std::string originText;
    std::string unitMetresText;
    bool split = false;
    bool force = false; // replace files that exist
};

void addExportOptions(CLI::App& command, ExportArguments& args);

// Where the city lies on the globe when --origin and --unit-metres are not
// given: street position (0, 0) at latitude 0, longitude 0, one street unit a
// metre (a block is then 200 m, and the travel times are seconds at 20 km/h).
inline constexpr exporting::GeoPlacement kDefaultPlacement{0.0, 0.0, 1.0};

exporting::ExportRequest checkedRequest(const ExportArguments& args);

// With several instance files, -o is a folder: each instance's export is named
// after its file ("city-7.dat" -> "city-7.json", or the folder "city-7" for
// csv and split geojson). ArgumentError for two instances of one name.
std::vector<std::string> exportPathsInFolder(const std::vector<std::string>& instances,
                                             const exporting::ExportRequest& request);

// The checks that need the instance: the depot number, the city on the globe.
void checkAgainstInstance(const exporting::ExportRequest& request,
                          const exporting::InstanceTables& tables);

} // namespace lrp::cli
