/*
 * Turns a store into the text of an instance file and reads back its seed. The append functions
 * each add one section to a single string, in a fixed order, and the finished string then replaces
 * the target in one step. The loader formats a rebuilt store through the same formatInstanceFile
 * and compares the result with a file on disk, so a changed blank, label or column here makes
 * files already written count as different.
 */
#include "files/instance_file.hpp"

#include "files/atomic_write.hpp"
#include "files/file_names.hpp"
#include "files/number_reader.hpp"
#include "files/text_format.hpp"

#include <string_view>

namespace lrp {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A view, so that the literal ending every node and arc line makes no string.
void appendLine(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}

// Uses the same test as appendTasks, Qty other than 0, so the "Node-Task" count equals the number
// of task lines written. Change both together.
int countTaskNodes(const Store& store) {
    int count = 0;
    // Nodes, arcs and hubs are numbered from 1 in the store, so these loops run up to and
    // including the count.
    for (int i = 1; i <= store.NbNodes; ++i)
        if (store.NodeTask[i].Qty != 0) ++count;
    return count;
}

void appendHeader(std::string& out, const Store& store, int32_t seed, const std::string& name) {
    auto valueLine = [&](std::string_view label, std::string_view value) {
        out += label;
        appendLine(out, value);
    };
    // The seed has to be the first line and "Name" the second: readInstanceSeed takes the first
    // number of the file, and the loader accepts any value after the "Name" label but compares
    // every later line exactly.
    appendLine(out, std::to_string(seed));
    valueLine("Name         = ", name);
    valueLine("LowerBound   = ", "UnKnown");
    valueLine("BestKnown    = ", "UnKnown");
    valueLine("Nodes        = ", std::to_string(store.NbNodes));
    valueLine("Coords       = ", "Yes");
    valueLine("Arcs         = ", std::to_string(store.NbArcs));
    valueLine("Node-Task    = ", std::to_string(countTaskNodes(store)));
    valueLine("Nbdepot   =  ", std::to_string(store.NbDepots));
}

void appendNodes(std::string& out, const Store& store) {
    appendLine(out, "");
    appendLine(out, "// List of nodes with coordinates");
    for (int i = 1; i <= store.NbNodes; ++i) {
        out += "Node = ";
        appendInteger(out, i, 2);
        out += " , X = ";
        appendInteger(out, store.Coord[i].X, 3);
        out += " , Y = ";
        appendInteger(out, store.Coord[i].Y, 3);
        out += " , SUCC = ";
        const auto& succ = store.Succ[i];
        const int count = store.nbSucc(i);
        for (int j = 1; j <= count; ++j) {
            appendInteger(out, succ[j], 0);
            // Separators go only between successors: three successors get two of them, one gets
            // none.
            if (j < count) out += " , ";
        }
        // A node always has a successor in a generated instance; should one
        // not, its line still ends, so the next line cannot run into it.
        appendLine(out, " * ");
    }
}

void appendArcs(std::string& out, const Store& store) {
    appendLine(out, "");
    appendLine(out, "// List Of Arcs");
    for (int a = 1; a <= store.NbArcs; ++a) {
        const ArcRecord& arc = store.Arcs[a];
        out += "Arc = ";
        appendInteger(out, a, 3);
        out += " ,  From = ";
        appendInteger(out, arc.From, 3);
        out += " ,  To = ";
        appendInteger(out, arc.To, 3);
        out += " ,  Longueur = ";
        appendReal2(out, arc.Longueur, 8);
        out += " , Duree = ";
        appendReal2(out, arc.Duree, 8);
        appendLine(out, " * ");
    }
}

void appendTasks(std::string& out, const Store& store) {
    appendLine(out, "");
    appendLine(out, "// List Of Task Nodes");
    int line = 0;
    for (int i = 1; i <= store.NbNodes; ++i) {
        const NodeTaskRecord& task = store.NodeTask[i];
        if (task.Qty == 0) continue;
        out += "Noeud = ";
        // Numbers the task lines, not the nodes: if only nodes 2 and 5 have a quantity, their
        // lines are numbered 1 and 2.
        appendInteger(out, ++line, 3);
        out += " ,  Rank = ";
        appendInteger(out, task.Rank, 3);
        out += " ,  Qty = ";
        appendInteger(out, task.Qty, 3);
        out += " ,  Duree = ";
        appendReal2(out, task.Duree, 8);
        appendLine(out, " *  ");
    }
}

void appendDepotsAndTruck(std::string& out, const Store& store) {
    appendLine(out, "");
    appendLine(out, "// Hubs parameters");
    for (int h = 1; h <= store.NbDepots; ++h) {
        out += "Hubs = ";
        appendInteger(out, h, 3);
        // These values go through plain std::to_string, unlike the hub number before them; padding
        // them would change the bytes that the loader compares.
        out += " , Capacity = " + std::to_string(store.HubCapacity[h]);
        out += " ,  Cost = " + std::to_string(store.HubCost[h]);
        out += " , Rank = " + std::to_string(store.HubRank[h]);
        appendLine(out, " * ");
    }
    appendLine(out, "");
    appendLine(out, "// Truck parameters");
    out += "Truck,  Capacity = ";
    appendInteger(out, store.TruckCapacity, 3);
    out += " ,  Range = " + std::to_string(store.TruckRange);
    out += " , cost = " + std::to_string(store.TruckCost);
    appendLine(out, " * ");
}

} // namespace

std::string formatInstanceFile(const Store& store, int32_t seed, const std::string& nameValue) {
    std::string out;
    // Only an estimate that saves reallocations: 20 nodes, 100 arcs and 5 hubs reserve 96 * 125 +
    // 1024 = 13024 bytes, and the string still grows if the text is longer.
    out.reserve(96 * (store.NbNodes + store.NbArcs + store.NbDepots) + 1024);
    appendHeader(out, store, seed, nameValue);
    appendNodes(out, store);
    appendArcs(out, store);
    appendTasks(out, store);
    appendDepotsAndTruck(out, store);
    appendLine(out, "");
    appendLine(out, "END OF FILE");
    return out;
}

void WriteInstanceFile(const Store& store, int32_t seed, const std::string& path) {
    // The text is complete in memory before the target is touched. The name is cut after the last
    // "\", ":" or "/", so "out/city.dat" puts "city.dat" on the "Name" line.
    writeBytesAtomically(path, formatInstanceFile(store, seed, fileNamePart(path)));
}

int32_t readInstanceSeed(const std::string& path) {
    TextFileReader reader(path);
    return reader.readInteger();
}

} // namespace lrp
