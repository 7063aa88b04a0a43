#pragma once
// Readers of the two files that come from outside: a solver's routes and a
// division of the arcs into sectors. Both leave what they stored before a
// failure in the tables, as the commands that call them expect.
#include "model/overlay_tables.hpp"

#include <string>

namespace lrp {

void ReadSolutionFile(SolutionTables& tables, const std::string& path);
void ReadSectorsFile(SectorTables& tables, const std::string& path);

} // namespace lrp
