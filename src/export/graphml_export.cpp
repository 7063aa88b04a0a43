// The GraphML export: one node per street node, one edge per arc (a directed
// multigraph, as OSMnx builds street networks). Every attribute is declared
// as a string, which networkx reads as it is and OSMnx converts itself;
// booleans are written True / False, the only spelling OSMnx takes.
#include "export/formats.hpp"

#include <sstream>
#include <vector>

namespace lrp::exporting {

namespace {

// The city's own plane: street units, x to the east, y growing downward.
// OSMnx needs a crs; this one says the coordinates are not on the globe.
constexpr const char* kCityCrs =
    "ENGCRS[\"lrpcity street plane\",EDATUM[\"lrpcity city\"],CS[Cartesian,2],"
    "AXIS[\"x\",east,ORDER[1]],AXIS[\"y\",south,ORDER[2]],LENGTHUNIT[\"street unit\",1]]";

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

void writeGraphData(Writer& w, const InstanceTables& t) {
    const char* in = "    ";
    w.data(in, "graph_crs", kCityCrs);
    w.data(in, "graph_name", "lrpcity " + std::to_string(t.seed));
    w.data(in, "graph_seed", std::to_string(t.seed));
    w.data(in, "graph_sliders", joined(std::vector<int>(t.sliders.begin(), t.sliders.end()), ","));
    w.data(in, "graph_vehicle_capacity", std::to_string(t.vehicle.capacity));
    w.data(in, "graph_vehicle_range", std::to_string(t.vehicle.range));
    w.data(in, "graph_vehicle_cost", std::to_string(t.vehicle.cost));
}

void writeNode(Writer& w, const NodeRow& n) {
    const char* in = "      ";
    w.out() << "    <node id=\"" << n.number << "\">\n";
    w.data(in, "node_x", std::to_string(n.x));
    w.data(in, "node_y", std::to_string(n.y));
    w.data(in, "node_grid_x", std::to_string(n.gridX));
    w.data(in, "node_grid_y", std::to_string(n.gridY));
    w.data(in, "node_quantity", std::to_string(n.quantity));
    w.data(in, "node_service_time", exactReal(n.serviceTime));
    w.data(in, "node_required", truth(n.required));
    w.data(in, "node_depots", joined(n.depots, " "));
    w.out() << "    </node>\n";
}

void writeEdge(Writer& w, const ArcRow& a) {
    const char* in = "      ";
    // No id: networkx then numbers parallel edges from 0, as OSMnx does.
    w.out() << "    <edge source=\"" << a.from << "\" target=\"" << a.to << "\">\n";
    w.data(in, "edge_arc", std::to_string(a.number));
    w.data(in, "edge_length", exactReal(a.length));
    w.data(in, "edge_travel_time", exactReal(a.travelTime));
    w.data(in, "edge_oneway", truth(!a.twoWay));
    // A two-way street is met first from its lower-numbered node.
    w.data(in, "edge_reversed", truth(a.twoWay && a.from > a.to));
    w.data(in, "edge_required", truth(a.required));
    w.out() << "    </edge>\n";
}

} // namespace

std::string graphmlText(const InstanceTables& tables) {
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
    writeGraphData(w, tables);
    for (const NodeRow& node : tables.nodes)
        writeNode(w, node);
    for (const ArcRow& arc : tables.arcs)
        writeEdge(w, arc);
    w.out() << "  </graph>\n</graphml>\n";
    return w.out().str();
}

} // namespace lrp::exporting
