#pragma once
// Readers of the two files that come from outside: a solver's routes and a
// division of the arcs into sectors. Both write straight into the tables, so
// whatever was stored before a failure stays there, as the commands that
// call them expect.
#include "model/overlay_tables.hpp"

#include <string>

namespace lrp {

// The route count, then per route a free header line, a node count and the
// node numbers. Node numbers are stored as read, unchecked. Throws
// InputOutputError, NumberFormatError, RangeError past 50 routes or past 441
// nodes in a route.
void ReadSolutionFile(SolutionTables& tables, const std::string& path);

// The instance name line, the sector count, the sizes, then the arc numbers
// of each sector in turn. Throws InputOutputError, NumberFormatError,
// RangeError past 50 sectors, past 3200 arcs in a sector, or for an arc
// number outside 0..65535 (it would not fit the 16-bit arc table).
void ReadSectorsFile(SectorTables& tables, const std::string& path);

} // namespace lrp
