// The GraphML export: one node per street node, one edge per arc (a directed
// multigraph, as OSMnx builds street networks). Every attribute is declared
// as a string, which networkx reads as it is and OSMnx converts itself;
// booleans are written True / False, the only spelling OSMnx takes.
#include "export/formats.hpp"

#include <charconv>
#include <set>
#include <sstream>
#include <vector>

namespace lrp::exporting {

namespace {

std::string shortestText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

struct Key {
    const char* domain; // graph, node or edge
    const char* name;
};

constexpr Key kKeys[] = {
    {"graph", "crs"},
    {"graph", "name"},
    {"graph", "seed"},
    {"graph", "sliders"},
    {"graph", "vehicle_capacity"},
    {"graph", "vehicle_range"},
    {"graph", "vehicle_cost"},
    {"node", "x"},
    {"node", "y"},
    {"node", "street_count"},
    {"node", "grid_x"},
    {"node", "grid_y"},
    {"node", "quantity"},
    {"node", "service_time"},
    {"node", "required"},
    {"node", "depots"},
    {"edge", "arc"},
    {"edge", "length"},
    {"edge", "travel_time"},
    {"edge", "oneway"},
    {"edge", "reversed"},
    {"edge", "required"},
};

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char* truth(bool value) {
    return value ? "True" : "False";
}

class Writer {
public:
    void data(const char* indent, const std::string& key, const std::string& value) {
        out_ << indent << "<data key=\"" << key << "\">" << escaped(value) << "</data>\n";
    }
    std::ostringstream& out() { return out_; }

private:
    std::ostringstream out_;
};

std::string joined(const std::vector<int>& numbers, const char* separator) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k)
        text += (k ? separator : "") + std::to_string(numbers[k]);
    return text;
}

void writeGraphData(Writer& w, const InstanceTables& t, const GeoPlacement& placement) {
    const char* in = "    ";
    w.data(in, "graph_crs", cityCrs(placement));
    w.data(in, "graph_name", "lrpcity " + std::to_string(t.seed));
    w.data(in, "graph_seed", std::to_string(t.seed));
    w.data(in, "graph_sliders", joined(std::vector<int>(t.sliders.begin(), t.sliders.end()), ","));
    w.data(in, "graph_vehicle_capacity", std::to_string(t.vehicle.capacity));
    w.data(in, "graph_vehicle_range", std::to_string(wholeRange(t.vehicle)));
    w.data(in, "graph_vehicle_cost", std::to_string(wholeRouteCost(t.vehicle)));
}

void writeNode(Writer& w, const NodeRow& n, int streetCount) {
    const char* in = "      ";
    w.out() << "    <node id=\"" << n.number << "\">\n";
    w.data(in, "node_x", std::to_string(n.x));
    // North is up on a map: the street y, which grows downward, turned over.
    w.data(in, "node_y", std::to_string(-n.y));
    w.data(in, "node_street_count", std::to_string(streetCount));
    w.data(in, "node_grid_x", std::to_string(n.gridX));
    w.data(in, "node_grid_y", std::to_string(n.gridY));
    w.data(in, "node_quantity", std::to_string(n.quantity));
    w.data(in, "node_service_time", hundredthsText(n.serviceTime));
    w.data(in, "node_required", truth(n.required));
    w.data(in, "node_depots", joined(n.depots, " "));
    w.out() << "    </node>\n";
}

void writeEdge(Writer& w, const ArcRow& a) {
    const char* in = "      ";
    // No id: networkx then numbers parallel edges from 0, as OSMnx does.
    w.out() << "    <edge source=\"" << a.from << "\" target=\"" << a.to << "\">\n";
    w.data(in, "edge_arc", std::to_string(a.number));
    w.data(in, "edge_length", hundredthsText(a.length));
    w.data(in, "edge_travel_time", hundredthsText(a.travelTime));
    w.data(in, "edge_oneway", truth(!a.twoWay));
    // A two-way street is met first from its lower-numbered node.
    w.data(in, "edge_reversed", truth(a.twoWay && a.from > a.to));
    w.data(in, "edge_required", truth(a.required));
    w.out() << "    </edge>\n";
}

} // namespace

// A projected plane in metres, one street unit a metre, x east and y north:
// the equidistant cylindrical projection standing at the origin, on the
// sphere the GeoJSON export uses, so both exports place the city alike.
// OSMnx measures and draws a projected graph in its own units.
std::string cityCrs(const GeoPlacement& p) {
    const std::string lat = shortestText(p.latitude), lon = shortestText(p.longitude);
    return "+proj=eqc +lat_ts=" + lat + " +lat_0=" + lat + " +lon_0=" + lon +
           " +x_0=0 +y_0=0 +R=6371008.8 +units=m +no_defs";
}

// Streets meeting at each node, as OSMnx counts them: a two-way street once.
std::vector<int> streetCounts(const InstanceTables& t) {
    std::vector<std::set<int>> neighbours(t.nodes.size() + 1);
    for (const ArcRow& a : t.arcs) {
        neighbours[a.from].insert(a.to);
        neighbours[a.to].insert(a.from);
    }
    std::vector<int> counts;
    for (const auto& n : neighbours)
        counts.push_back(static_cast<int>(n.size()));
    return counts;
}

std::string graphmlText(const InstanceTables& tables, const GeoPlacement& placement) {
    Writer w;
    w.out() << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
               "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n";
    for (const Key& key : kKeys)
        w.out() << "  <key id=\"" << key.domain << "_" << key.name << "\" for=\"" << key.domain
                << "\" attr.name=\"" << key.name << "\" attr.type=\"string\"/>\n";
    w.out() << "  <graph edgedefault=\"directed\">\n";
    writeGraphData(w, tables, placement);
    const std::vector<int> streets = streetCounts(tables);
    for (const NodeRow& node : tables.nodes)
        writeNode(w, node, streets[node.number]);
    for (const ArcRow& arc : tables.arcs)
        writeEdge(w, arc);
    w.out() << "  </graph>\n</graphml>\n";
    return w.out().str();
}

} // namespace lrp::exporting
