#pragma once
// The routes of the solution read last and the sectors read last. Nothing
// empties them: a read overwrites what it reads, older rows stay unseen.
#include "model/checked.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace lrp {

inline constexpr int kMaxRoutes = 50;
inline constexpr int kMaxRouteLen = 441;
inline constexpr int kMaxSectors = 50;
inline constexpr int kMaxSectorArcs = 3200;

struct SolutionTables {
    int32_t NbRoutes = 0;
    CheckedArray<int32_t, 1, kMaxRoutes> RouteLen;
    CheckedArray<CheckedArray<int32_t, 0, kMaxRouteLen>, 1, kMaxRoutes> Route;
};

struct SectorTables {
    std::string SectorsInstanceName;
    int32_t NbSectors = 0;
    CheckedArray<int32_t, 1, kMaxSectors> SectorSize;
    CheckedArray<CheckedArray<uint16_t, 0, kMaxSectorArcs>, 1, kMaxSectors> SectorArcs;
};

} // namespace lrp
