// The JSON export: every value of the instance. Lengths and times are the
// instance file's (2 decimals), as the checker adds them up.
#include "export/formats.hpp"
#include "export/node_fields.hpp"

#include <nlohmann/json.hpp>

namespace lrp::exporting {

namespace {

using Json = nlohmann::ordered_json;

// Keys of docs/instance.schema.json; raise the version when they change.
// 2: snake_case probability names; lengths and times with 2 decimals.
constexpr int kFormatVersion = 2;

// A single near 0.1 therefore appears as 0.10000000149011612, not as 0.1.
Json probabilitiesJson(const GenerationParameters& p) {
    // The generator's parameter names in snake_case, like every key we write.
    // Singles widened exactly, so the values are the ones generation compared with.
    return Json{{"p_cut_y", p.pCutY},
                {"p_cut_x", p.pCutX},
                {"p_cut_diag", p.pCutDiag},
                {"p_cut_anti", p.pCutAnti},
                {"p_cut_y_cluster", p.pCutYCluster},
                {"p_cut_x_cluster", p.pCutXCluster},
                {"p_cut_diag_cluster", p.pCutDiagCluster},
                {"p_cut_anti_cluster", p.pCutAntiCluster},
                {"p1dir", p.p1dir},
                {"pr_side", p.prSide},
                {"pr_node", p.prNode},
                {"p_edge", p.pEdge}};
}

// Depots standing on a node are not listed here; a reader finds them through the "node" of the
// depots list.
Json nodesJson(const InstanceTables& tables) {
    // Starts as an array, not the default null, so that an empty list is written as [].
    Json nodes = Json::array();
    for (const NodeRow& n : tables.nodes) {
        Json node{{"number", n.number}};
        node.update(nodeFields(n));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The reverse arc's number is left out: when "two_way" is true, the reader finds it as the arc
// with "from" and "to" swapped.
Json arcsJson(const InstanceTables& tables) {
    Json arcs = Json::array();
    for (const ArcRow& a : tables.arcs)
        arcs.push_back({{"number", a.number},
                        {"from", a.from},
                        {"to", a.to},
                        {"length", hundredthsValue(a.length)},
                        {"travel_time", hundredthsValue(a.travelTime)},
                        {"required", a.required},
                        {"two_way", a.twoWay}});
    return arcs;
}

// The record holds the opening cost in cents; it is written in whole units, so 125000 cents
// becomes 1250.
Json depotsJson(const InstanceTables& tables) {
    Json depots = Json::array();
    for (const DepotRow& d : tables.depots)
        depots.push_back({{"number", d.number},
                          {"node", d.node},
                          {"capacity", d.capacity},
                          {"opening_cost", wholeOpeningCost(d)}});
    return depots;
}

// Derived figures, counted from the same lists the document writes, so they agree with them. The
// exception is the drawn quantity, carried over from generation: if 500 was drawn and depots took
// 20, "task_quantity" is 480 and "drawn_quantity" 500.
Json totalsJson(const InstanceTables& tables) {
    return Json{
        {"nodes", tables.nodes.size()},           {"arcs", tables.arcs.size()},
        {"task_nodes", tables.taskNodeCount()},   {"required_arcs", tables.requiredArcCount()},
        {"depots", tables.depots.size()},         {"task_quantity", tables.taskQuantity()},
        {"drawn_quantity", tables.drawnQuantity}, {"depot_capacity", tables.depotCapacity()}};
}

} // namespace

// Outside the unnamed namespace because the GeoJSON export calls it too: a key added or renamed
// here changes both formats. The node's number is left to the callers, which name it differently,
// "number" here and "node" there. A node can be required with quantity 0, when a depot took its
// quantity.
Json nodeFields(const NodeRow& n) {
    return Json{{"x", n.x},
                {"y", n.y},
                {"grid_x", n.gridX},
                {"grid_y", n.gridY},
                {"quantity", n.quantity},
                {"service_time", hundredthsValue(n.serviceTime)},
                {"required", n.required}};
}

// Members come out in the order listed, since the ordered JSON type keeps insertion order. Adding,
// renaming or dropping a key here or in the helpers means raising kFormatVersion and bringing the
// schema into line.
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
                          {"range", wholeRange(tables.vehicle)},
                          {"cost", wholeRouteCost(tables.vehicle)}}},
                        {"totals", totalsJson(tables)}};
    // An indent of 1 puts each value on a line of its own, which keeps differences between two
    // exports small at little cost in size.
    return document.dump(1) + "\n";
}

} // namespace lrp::exporting
