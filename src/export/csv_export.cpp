// The CSV export: one table per file, a header on the first line, commas,
// LF line ends; flags as 0 / 1, lengths and times with the instance file's
// 2 decimals.
#include "export/formats.hpp"

namespace lrp::exporting {

namespace {

// The comma is left out while the line is still empty, so the first field must not be empty; the
// callers here start with a number. Fields are not quoted, so none may hold a comma, a quote or a
// line break. For example, the fields 3, 7 and 1 give "3,7,1" and a line end.
std::string row(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : ",") + field;
    return line + "\n";
}

std::string flag(bool value) {
    return value ? "1" : "0";
}

// The header and the fields below must keep the same order, as in the other tables; nothing ties
// them together.
std::string nodesCsv(const InstanceTables& t) {
    std::string out = "node,x,y,grid_x,grid_y,quantity,service_time,required\n";
    for (const NodeRow& n : t.nodes)
        out += row({std::to_string(n.number), std::to_string(n.x), std::to_string(n.y),
                    std::to_string(n.gridX), std::to_string(n.gridY), std::to_string(n.quantity),
                    hundredthsText(n.serviceTime), flag(n.required)});
    return out;
}

std::string arcsCsv(const InstanceTables& t) {
    std::string out = "arc,from,to,length,travel_time,required,two_way\n";
    for (const ArcRow& a : t.arcs)
        out += row({std::to_string(a.number), std::to_string(a.from), std::to_string(a.to),
                    hundredthsText(a.length), hundredthsText(a.travelTime), flag(a.required),
                    flag(a.twoWay)});
    return out;
}

std::string depotsCsv(const InstanceTables& t) {
    std::string out = "depot,node,capacity,opening_cost\n";
    for (const DepotRow& d : t.depots)
        out += row({std::to_string(d.number), std::to_string(d.node), std::to_string(d.capacity),
                    std::to_string(wholeOpeningCost(d))});
    return out;
}

// There is one vehicle per instance, so the table has a single row.
std::string vehicleCsv(const InstanceTables& t) {
    return "capacity,range,cost\n" +
           row({std::to_string(t.vehicle.capacity), std::to_string(wholeRange(t.vehicle)),
                std::to_string(wholeRouteCost(t.vehicle))});
}

} // namespace

// The file names are repeated in exportTargets, which must list the same four; a table added here
// has to be added there too.
std::map<std::string, std::string> csvFiles(const InstanceTables& tables) {
    return {{"nodes.csv", nodesCsv(tables)},
            {"arcs.csv", arcsCsv(tables)},
            {"depots.csv", depotsCsv(tables)},
            {"vehicle.csv", vehicleCsv(tables)}};
}

} // namespace lrp::exporting
