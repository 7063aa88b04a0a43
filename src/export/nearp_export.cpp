// The NEARP / MCGRP text of the public mixed general routing sets, written as
// the strictest of their readers accepts it: tab-separated fields, the five
// sections always present and in order, exactly one empty line after the
// header block and after each section, counts that agree with the sections.
#include "export/formats.hpp"

#include "model/errors.hpp"

#include <cmath>
#include <vector>

namespace lrp::exporting {

namespace {

struct Link {
    int from, to;
    int64_t cost; // hundredths
};

struct Sections {
    std::vector<const NodeRow*> requiredNodes;
    std::vector<Link> edges;        // two-way streets whose sides need no service
    std::vector<Link> requiredArcs; // street sides that need service
    std::vector<Link> arcs;         // the other street sides
};

Sections sectionsOf(const InstanceTables& tables) {
    Sections sections;
    for (const NodeRow& node : tables.nodes)
        if (node.quantity != 0) sections.requiredNodes.push_back(&node);
    for (const ArcRow& arc : tables.arcs) {
        const Link link{arc.from, arc.to, arc.length};
        if (arc.required) {
            sections.requiredArcs.push_back(link);
        } else if (arc.twoWay && !tables.arcs[arc.reverse - 1].required) {
            // One edge per street, met from its lower-numbered side; both
            // sides carry the same length.
            if (arc.number < arc.reverse) sections.edges.push_back(link);
        } else {
            sections.arcs.push_back(link);
        }
    }
    return sections;
}

class CostText {
public:
    explicit CostText(std::optional<double> scale) : scale_(scale) {}
    std::string operator()(int64_t hundredths) const {
        if (!scale_) return hundredthsText(hundredths);
        return std::to_string(std::llround(*scale_ * hundredthsValue(hundredths)));
    }

private:
    std::optional<double> scale_;
};

void appendHeader(std::string& out, const InstanceTables& tables, const NearpOptions& options,
                  const Sections& s) {
    const std::size_t edges = s.edges.size();
    const std::size_t arcs = s.requiredArcs.size() + s.arcs.size();
    out += "Name:\t\t" + options.name + "\n";
    out += "Optimal value:\t-1\n";
    out += "#Vehicles:\t-1\n";
    out += "Capacity:\t" + std::to_string(tables.vehicle.capacity) + "\n";
    out += "Depot Node:\t" + std::to_string(tables.depots[options.depot - 1].node) + "\n";
    out += "#Nodes:\t\t" + std::to_string(tables.nodes.size()) + "\n";
    out += "#Edges:\t\t" + std::to_string(edges) + "\n";
    out += "#Arcs:\t\t" + std::to_string(arcs) + "\n";
    out += "#Required N:\t" + std::to_string(s.requiredNodes.size()) + "\n";
    out += "#Required E:\t0\n";
    out += "#Required A:\t" + std::to_string(s.requiredArcs.size()) + "\n";
    out += "\n";
}

// Appends each field after a tab, the first one without.
class Line {
public:
    explicit Line(std::string& out) : out_(out) {}
    ~Line() { out_ += '\n'; }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    Line& operator<<(const std::string& field) {
        if (!first_) out_ += '\t';
        out_ += field;
        first_ = false;
        return *this;
    }
    Line& operator<<(long value) { return *this << std::to_string(value); }

private:
    std::string& out_;
    bool first_ = true;
};

// "N7", "A12": built by appending, which also keeps GCC 12's -Wrestrict
// false alarm on a literal plus a temporary string away.
std::string label(const char* prefix, std::size_t number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

void appendLinks(std::string& out, const std::vector<Link>& links, const char* prefix,
                 const CostText& cost, bool required) {
    for (std::size_t k = 0; k < links.size(); ++k) {
        const Link& link = links[k];
        Line line(out);
        line << label(prefix, k + 1) << link.from << link.to << cost(link.cost);
        // Street sides carry no quantity: demand 0, service cost = travel cost.
        if (required) line << 0 << cost(link.cost);
    }
    out += '\n';
}

void appendSections(std::string& out, const Sections& s, const CostText& cost) {
    // A node's demand is its quantity and, as in the published sets, its
    // service cost too.
    out += "ReN.\tDEMAND\tS. COST\n";
    for (const NodeRow* node : s.requiredNodes)
        Line(out) << label("N", static_cast<std::size_t>(node->number)) << node->quantity
                  << node->quantity;
    out += '\n';
    out += "ReE.\tFrom N.\tTo N.\tT. COST\tDEMAND\tS. COST\n";
    out += '\n';
    out += "EDGE\tFROM N.\tTO N.\tT. COST\n";
    appendLinks(out, s.edges, "NrE", cost, false);
    out += "ReA.\tFROM N.\tTO N.\tT. COST\tDEMAND\tS. COST\n";
    appendLinks(out, s.requiredArcs, "A", cost, true);
    out += "ARC\tFROM N.\tTO N.\tT. COST\n";
    appendLinks(out, s.arcs, "NrA", cost, false);
}

} // namespace

std::string nearpText(const InstanceTables& tables, const NearpOptions& options) {
    if (options.depot < 1 || options.depot > static_cast<int>(tables.depots.size()))
        throw RangeError();
    const Sections sections = sectionsOf(tables);
    std::string out;
    appendHeader(out, tables, options, sections);
    appendSections(out, sections, CostText(options.costScale));
    return out;
}

} // namespace lrp::exporting
