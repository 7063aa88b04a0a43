#pragma once
// The text of each export, from the instance's plain lists. Each returns the
// whole file (or, for csv, every file of the folder) so the caller writes it
// all at once or not at all.
#include "export/instance_tables.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lrp::exporting {

// The whole instance in our own JSON schema (docs/instance.schema.json).
std::string jsonText(const InstanceTables& tables);

struct NearpOptions {
    std::string name;                // the "Name:" line
    int depot = 1;                   // 1..depot count
    std::optional<double> costScale; // costs written as integers round(scale x value)
};
// The mixed capacitated general routing text of the public MCGRP sets.
// Throws RangeError for a depot outside 1..depot count.
std::string nearpText(const InstanceTables& tables, const NearpOptions& options);

struct GeoPlacement {
    double latitude = 0, longitude = 0; // where street position (0, 0) lies
    double unitMetres = 1;              // metres per street unit
};

// A directed multigraph for networkx and OSMnx, in a projected plane of
// metres (x east, y north) standing at the placement's origin; one street
// unit is a metre, whatever the placement's unit.
std::string graphmlText(const InstanceTables& tables, const GeoPlacement& placement);
// The export's parts, for a graph built from the tables (Python's to_networkx):
// the plane's PROJ text, and the streets meeting at each node (by node number).
std::string cityCrs(const GeoPlacement& placement);
std::vector<int> streetCounts(const InstanceTables& tables);
// An RFC 7946 FeatureCollection. Throws RangeError when a position would
// leave the globe's coordinate ranges.
std::string geojsonText(const InstanceTables& tables, const GeoPlacement& placement);
// The same, one collection per kind of feature, for GIS tools that take one
// geometry type per layer: nodes.geojson, arcs.geojson, depots.geojson.
std::map<std::string, std::string> geojsonFiles(const InstanceTables& tables,
                                                const GeoPlacement& placement);

// File name -> contents: nodes.csv, arcs.csv, depots.csv, vehicle.csv.
std::map<std::string, std::string> csvFiles(const InstanceTables& tables);

} // namespace lrp::exporting
