#include "files/overlay_files.hpp"

#include "files/number_reader.hpp"
#include "model/checked.hpp"

#include <algorithm>
#include <vector>

namespace lrp {

namespace {

// A number alone on its line: the rest of the line is ignored. `line` gets
// the line it stood on, for messages.
int32_t readNumberLine(TextFileReader& reader, int* line = nullptr) {
    const int32_t value = reader.readInteger();
    if (line) *line = reader.line();
    reader.skipLine();
    return value;
}

// A table's limit met while reading: the range error keeps its text for the
// window, and says in English which limit, at the line that asked for more.
[[noreturn]] void beyondLimit(RangeError& error, const TextFileReader& reader, int line,
                              const std::string& what) {
    error.setPlace(reader.path(), line);
    if (error.detail().empty()) error.setDetail(what);
    throw;
}

void readRoute(TextFileReader& reader, SolutionTables& tables, int route) {
    reader.skipLine(); // free header text, whatever it holds
    int32_t& length = tables.RouteLen[route];
    int countLine = 0;
    length = readNumberLine(reader, &countLine);
    auto& nodes = tables.Route[route];
    try {
        for (int32_t j = 1; j <= length; ++j) {
            int32_t& slot = nodes[j]; // past 441 nodes: the range error, before reading
            slot = reader.readInteger();
        }
    } catch (RangeError& error) {
        beyondLimit(error, reader, countLine,
                    "route " + std::to_string(route) + " has " + std::to_string(length) +
                        " nodes; a route has at most " + std::to_string(kMaxRouteLen));
    }
    reader.skipLine();
}

} // namespace

void ReadSolutionFile(SolutionTables& tables, const std::string& path) {
    TextFileReader reader(path);
    int countLine = 0;
    tables.NbRoutes = readNumberLine(reader, &countLine);
    try {
        for (int32_t r = 1; r <= tables.NbRoutes; ++r)
            readRoute(reader, tables, r);
    } catch (RangeError& error) {
        beyondLimit(error, reader, countLine,
                    "the file counts " + std::to_string(tables.NbRoutes) +
                        " routes; a solution has at most " + std::to_string(kMaxRoutes));
    }
}

void ReadSectorsFile(SectorTables& tables, const std::string& path) {
    TextFileReader reader(path);
    tables.SectorsInstanceName = reader.readLine();
    int countLine = 0;
    tables.NbSectors = readNumberLine(reader, &countLine);
    // The line of each sector's size, for a sector too large.
    std::vector<int> sizeLines(
        static_cast<std::size_t>(std::clamp(tables.NbSectors, 0, kMaxSectors) + 1));
    try {
        for (int32_t k = 1; k <= tables.NbSectors; ++k) {
            int32_t& size = tables.SectorSize[k];
            size = readNumberLine(reader, &sizeLines[static_cast<std::size_t>(k)]);
        }
    } catch (RangeError& error) {
        beyondLimit(error, reader, countLine,
                    "the file counts " + std::to_string(tables.NbSectors) + " sectors; at most " +
                        std::to_string(kMaxSectors) + " can be read");
    }
    for (int32_t k = 1; k <= tables.NbSectors; ++k) {
        auto& arcs = tables.SectorArcs[k];
        for (int32_t j = 1; j <= tables.SectorSize[k]; ++j) {
            int line = 0;
            try {
                uint16_t& slot = arcs[j]; // past 3200 arcs: the range error, before reading
                const int32_t arc = readNumberLine(reader, &line);
                slot = checkedNarrow<uint16_t>(arc);
            } catch (RangeError& error) {
                if (line == 0)
                    beyondLimit(error, reader, sizeLines[static_cast<std::size_t>(k)],
                                "sector " + std::to_string(k) + " has " +
                                    std::to_string(tables.SectorSize[k]) +
                                    " arcs; a sector has at most " +
                                    std::to_string(kMaxSectorArcs));
                beyondLimit(error, reader, line, "an arc number must lie between 0 and 65535");
            }
        }
    }
}

} // namespace lrp
