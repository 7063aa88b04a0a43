// The JSON export: every value of the instance, reals as the shortest text
// that reads back to the same double.
#include "export/formats.hpp"

#include <nlohmann/json.hpp>

namespace lrp::exporting {

namespace {

using Json = nlohmann::ordered_json;

// Keys of docs/instance.schema.json; raise the version when they change.
constexpr int kFormatVersion = 1;

Json probabilitiesJson(const GenerationParameters& p) {
    // Singles widened exactly, so the values are the ones generation compared with.
    return Json{{"pCutY", p.pCutY},
                {"pCutX", p.pCutX},
                {"pCutDiag", p.pCutDiag},
                {"pCutAnti", p.pCutAnti},
                {"pCutYCluster", p.pCutYCluster},
                {"pCutXCluster", p.pCutXCluster},
                {"pCutDiagCluster", p.pCutDiagCluster},
                {"pCutAntiCluster", p.pCutAntiCluster},
                {"p1dir", p.p1dir},
                {"prSide", p.prSide},
                {"prNode", p.prNode},
                {"pEdge", p.pEdge}};
}

Json nodesJson(const InstanceTables& tables) {
    Json nodes = Json::array();
    for (const NodeRow& n : tables.nodes)
        nodes.push_back({{"number", n.number},
                         {"x", n.x},
                         {"y", n.y},
                         {"grid_x", n.gridX},
                         {"grid_y", n.gridY},
                         {"quantity", n.quantity},
                         {"service_time", n.serviceTime},
                         {"required", n.required}});
    return nodes;
}

Json arcsJson(const InstanceTables& tables) {
    Json arcs = Json::array();
    for (const ArcRow& a : tables.arcs)
        arcs.push_back({{"number", a.number},
                        {"from", a.from},
                        {"to", a.to},
                        {"length", a.length},
                        {"travel_time", a.travelTime},
                        {"required", a.required},
                        {"two_way", a.twoWay}});
    return arcs;
}

Json depotsJson(const InstanceTables& tables) {
    Json depots = Json::array();
    for (const DepotRow& d : tables.depots)
        depots.push_back({{"number", d.number},
                          {"node", d.node},
                          {"capacity", d.capacity},
                          {"opening_cost", d.openingCost}});
    return depots;
}

Json totalsJson(const InstanceTables& tables) {
    return Json{
        {"nodes", tables.nodes.size()},           {"arcs", tables.arcs.size()},
        {"task_nodes", tables.taskNodeCount()},   {"required_arcs", tables.requiredArcCount()},
        {"depots", tables.depots.size()},         {"task_quantity", tables.taskQuantity()},
        {"drawn_quantity", tables.drawnQuantity}, {"depot_capacity", tables.depotCapacity()}};
}

} // namespace

std::string jsonText(const InstanceTables& tables) {
    const Json document{{"format", "lrpcity-instance"},
                        {"format_version", kFormatVersion},
                        {"program_version", programVersion()},
                        {"seed", tables.seed},
                        {"sliders", tables.sliders},
                        {"probabilities", probabilitiesJson(tables.probabilities)},
                        {"blocks", {{"x", tables.blocksX}, {"y", tables.blocksY}}},
                        {"nodes", nodesJson(tables)},
                        {"arcs", arcsJson(tables)},
                        {"depots", depotsJson(tables)},
                        {"vehicle",
                         {{"capacity", tables.vehicle.capacity},
                          {"range", tables.vehicle.range},
                          {"cost", tables.vehicle.cost}}},
                        {"totals", totalsJson(tables)}};
    return document.dump(1) + "\n";
}

} // namespace lrp::exporting
