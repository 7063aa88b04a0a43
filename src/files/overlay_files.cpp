#include "files/overlay_files.hpp"

#include "files/number_reader.hpp"
#include "model/checked.hpp"

namespace lrp {

namespace {

// A number alone on its line: the rest of the line is ignored.
int32_t readNumberLine(TextFileReader& reader) {
    const int32_t value = reader.readInteger();
    reader.skipLine();
    return value;
}

void readRoute(TextFileReader& reader, SolutionTables& tables, int route) {
    reader.skipLine(); // free header text, whatever it holds
    int32_t& length = tables.RouteLen[route];
    length = readNumberLine(reader);
    auto& nodes = tables.Route[route];
    for (int32_t j = 1; j <= length; ++j) {
        int32_t& slot = nodes[j]; // past 441 nodes: the range error, before reading
        slot = reader.readInteger();
    }
    reader.skipLine();
}

} // namespace

void ReadSolutionFile(SolutionTables& tables, const std::string& path) {
    TextFileReader reader(path);
    tables.NbRoutes = readNumberLine(reader);
    for (int32_t r = 1; r <= tables.NbRoutes; ++r)
        readRoute(reader, tables, r);
}

void ReadSectorsFile(SectorTables& tables, const std::string& path) {
    TextFileReader reader(path);
    tables.SectorsInstanceName = reader.readLine();
    tables.NbSectors = readNumberLine(reader);
    for (int32_t k = 1; k <= tables.NbSectors; ++k) {
        int32_t& size = tables.SectorSize[k];
        size = readNumberLine(reader);
    }
    for (int32_t k = 1; k <= tables.NbSectors; ++k) {
        auto& arcs = tables.SectorArcs[k];
        for (int32_t j = 1; j <= tables.SectorSize[k]; ++j) {
            uint16_t& slot = arcs[j];
            slot = checkedNarrow<uint16_t>(readNumberLine(reader));
        }
    }
}

} // namespace lrp
