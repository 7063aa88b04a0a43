// The GeoJSON export: the city laid on the globe around an origin, nodes and
// depots as Points, arcs as two-point LineStrings.
#include "export/formats.hpp"
#include "export/node_fields.hpp"

#include "model/errors.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

namespace lrp::exporting {

namespace {

using Json = nlohmann::ordered_json;

// Mean Earth radius (IUGG). Over a city a few kilometres wide the local
// equirectangular mapping below is exact to well under a metre.
constexpr double kEarthRadiusMetres = 6371008.8;

// Turns street positions into degrees with one fixed scale per axis, both worked out once at the
// origin's latitude. A degree of latitude is about 111195 m; at latitude 60 a degree of longitude
// is half that, about 55598 m.
class Globe {
public:
    explicit Globe(const GeoPlacement& p) : p_(p) {
        const double radians = p.latitude * std::numbers::pi / 180;
        metresPerDegreeLat_ = kEarthRadiusMetres * std::numbers::pi / 180;
        // Near a pole the cosine almost vanishes, so even a small x gives a huge longitude, which
        // position() then refuses.
        metresPerDegreeLon_ = metresPerDegreeLat_ * std::cos(radians);
    }
    // [longitude, latitude]; street y grows downward, that is southward.
    Json position(int x, int y) const {
        // On the equator with a unit of 1 metre, x = 1000 moves the point 1000 / 111195, about
        // 0.009 degrees east.
        const double lon = p_.longitude + x * p_.unitMetres / metresPerDegreeLon_;
        const double lat = p_.latitude - y * p_.unitMetres / metresPerDegreeLat_;
        // Written as a negated "in range" so that a NaN, for which both comparisons are false, is
        // refused too. Longitudes are not wrapped: a city whose origin is at 179.999 and which
        // reaches 200 m east throws.
        if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180)) throw RangeError();
        return Json::array({lon, lat});
    }

private:
    GeoPlacement p_;
    double metresPerDegreeLat_ = 0, metresPerDegreeLon_ = 0;
};

Json feature(Json geometry, Json properties) {
    return Json{{"type", "Feature"},
                {"geometry", std::move(geometry)},
                {"properties", std::move(properties)}};
}

Json point(Json position) {
    return Json{{"type", "Point"}, {"coordinates", std::move(position)}};
}

// The shared node fields are merged in after "kind" and "node", and none of them has those names,
// so neither is overwritten. The street x and y stay among the properties beside the position in
// degrees.
Json nodeFeature(const NodeRow& n, const Globe& globe) {
    Json properties{{"kind", "node"}, {"node", n.number}};
    properties.update(nodeFields(n));
    properties["has_depot"] = !n.depots.empty();
    return feature(point(globe.position(n.x, n.y)), std::move(properties));
}

// The ends are looked up by number, so tables.nodes must hold node k + 1 at [k]. "length" is in
// street units and "length_m" in metres: 215.27 with a unit of 2 metres gives 430.54. Of a two-way
// street's arcs 3 -> 5 and 5 -> 3 only the second is "reversed"; a one-way 5 -> 3 is not.
Json arcFeature(const ArcRow& a, const InstanceTables& t, const Globe& globe, double unitMetres) {
    const NodeRow& from = t.nodes[a.from - 1];
    const NodeRow& to = t.nodes[a.to - 1];
    const Json line{{"type", "LineString"},
                    {"coordinates", {globe.position(from.x, from.y), globe.position(to.x, to.y)}}};
    return feature(line, {{"kind", "arc"},
                          {"arc", a.number},
                          {"u", a.from},
                          {"v", a.to},
                          {"key", 0},
                          {"length", hundredthsValue(a.length)},
                          {"length_m", hundredthsValue(a.length) * unitMetres},
                          {"travel_time", hundredthsValue(a.travelTime)},
                          {"required", a.required},
                          {"oneway", !a.twoWay},
                          {"reversed", a.twoWay && a.from > a.to}});
}

// A depot has no position of its own: its Point falls exactly on its node's, and "kind" tells the
// two apart in the joint collection.
Json depotFeature(const DepotRow& d, const InstanceTables& t, const Globe& globe) {
    const NodeRow& node = t.nodes[d.node - 1];
    return feature(point(globe.position(node.x, node.y)), {{"kind", "depot"},
                                                           {"depot", d.number},
                                                           {"node", d.node},
                                                           {"capacity", d.capacity},
                                                           {"opening_cost", wholeOpeningCost(d)}});
}

// Kept apart by kind so that the single text can join the lists and the split files can take one
// list each.
struct Features {
    Json nodes = Json::array(), arcs = Json::array(), depots = Json::array();
};

// Places all nodes, arcs and depots before any text is made, so one position off the globe throws
// and no partial text comes out.
Features featuresOf(const InstanceTables& tables, const GeoPlacement& placement) {
    const Globe globe(placement);
    Features features;
    for (const NodeRow& node : tables.nodes)
        features.nodes.push_back(nodeFeature(node, globe));
    for (const ArcRow& arc : tables.arcs)
        features.arcs.push_back(arcFeature(arc, tables, globe, placement.unitMetres));
    for (const DepotRow& depot : tables.depots)
        features.depots.push_back(depotFeature(depot, tables, globe));
    return features;
}

// Writes the collection's own members through the JSON library and the features array by hand. The
// parts are only pointed at, so the lists must outlive the call. Parts without features still give
// valid JSON, an array holding just a line break.
std::string collectionText(const InstanceTables& tables, const GeoPlacement& placement,
                           std::initializer_list<const Json*> parts) {
    // The origin is latitude first, the opposite of the order in the features' coordinates.
    const Json members{{"type", "FeatureCollection"},
                       // A foreign member: what places the city and what is not a feature.
                       {"lrpcity",
                        {{"program_version", programVersion()},
                         {"seed", tables.seed},
                         {"sliders", tables.sliders},
                         {"origin", {placement.latitude, placement.longitude}},
                         {"unit_metres", placement.unitMetres},
                         {"vehicle",
                          {{"capacity", tables.vehicle.capacity},
                           {"range", wholeRange(tables.vehicle)},
                           {"cost", wholeRouteCost(tables.vehicle)}}}}}};
    // One feature per line, so that a change shows as a line of its own.
    std::string text = members.dump();
    // Leaves the object open for one more member; the brace is put back after the features.
    text.pop_back(); // the closing brace
    text += ",\"features\":[";
    // Lives across the parts, so the first arc after the last node gets its comma and nothing
    // trails the last feature.
    const char* separator = "\n";
    for (const Json* features : parts)
        for (const Json& feature : *features) {
            text += separator + feature.dump();
            separator = ",\n";
        }
    return text + "\n]}\n";
}

} // namespace

std::string geojsonText(const InstanceTables& tables, const GeoPlacement& placement) {
    const Features f = featuresOf(tables, placement);
    return collectionText(tables, placement, {&f.nodes, &f.arcs, &f.depots});
}

// The features are built once and shared out. The three files repeat the same "lrpcity" member, so
// any one of them can be read without the others.
std::map<std::string, std::string> geojsonFiles(const InstanceTables& tables,
                                                const GeoPlacement& placement) {
    const Features f = featuresOf(tables, placement);
    return {{"nodes.geojson", collectionText(tables, placement, {&f.nodes})},
            {"arcs.geojson", collectionText(tables, placement, {&f.arcs})},
            {"depots.geojson", collectionText(tables, placement, {&f.depots})}};
}

} // namespace lrp::exporting
