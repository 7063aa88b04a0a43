/*
 * Turns a Manifest into the text of manifest.json and manifest.csv, and loads one from a folder.
 * For JSON, rowJson() builds each entry and formatWithRowPerLine() appends them as the last
 * member; for CSV, appendCsvRow() writes the same figures under a fixed header. readManifest()
 * passes the file's text to parseManifestJson(), which looks members up by the names written here,
 * so writer and parser must change together.
 */
#include "sets/manifest.hpp"

#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "sets/json_reader.hpp"
#include "sets/set_files.hpp"

#include <nlohmann/json.hpp>

namespace lrp::sets {

// Members keep the order written: the manifest is read by people too.
using OrderedJson = nlohmann::ordered_json;

namespace {

// The parser compares with its own copy of this text; if the two differ, manifests written here
// are refused.
constexpr const char* kFormatName = "lrpcity-manifest";

OrderedJson statsJson(const InstanceStats& s) {
    return {{"nodes", s.nodes},
            {"arcs", s.arcs},
            {"one_way_streets", s.oneWayStreets},
            {"required_sides", s.requiredSides},
            {"task_nodes", s.taskNodes},
            {"total_quantity", s.totalQuantity},
            {"depots", s.depots},
            {"total_depot_capacity", s.totalDepotCapacity},
            {"vehicle_capacity", s.vehicleCapacity},
            {"vehicle_cost", s.vehicleCost}};
}

OrderedJson rowJson(const ManifestRow& row) {
    OrderedJson entry = {{"file", row.file}, {"seed", row.seed}, {"sliders", row.sliders}};
    // Merges the figures into the row itself rather than nesting them, since readStats() looks for
    // them beside "file" and "seed".
    entry.update(statsJson(row.stats));
    entry["sha256"] = row.sha256;
    return entry;
}

// A "#" line holds one line of text: line breaks are written as "\n".
std::string commentText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

void appendCsvRow(std::string& out, const ManifestRow& row) {
    const InstanceStats& s = row.stats;
    // The sliders are quoted because their commas would otherwise spread them over eight columns.
    out += csvField(row.file) + ',' + std::to_string(row.seed) + ",\"" + slidersText(row.sliders) +
           "\"";
    // The order must match the header in formatManifestCsv(), as nothing else ties a value to its
    // column. The int64_t{} wrappers give the list one element type.
    for (int64_t value :
         {int64_t{s.nodes}, int64_t{s.arcs}, int64_t{s.oneWayStreets}, int64_t{s.requiredSides},
          int64_t{s.taskNodes}, s.totalQuantity, int64_t{s.depots}, s.totalDepotCapacity,
          int64_t{s.vehicleCapacity}, int64_t{s.vehicleCost}})
        out += ',' + std::to_string(value);
    out += ',' + row.sha256 + '\n';
}

} // namespace

std::string csvField(const std::string& text) {
    // A quote inside a quoted field is doubled: a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string slidersText(const SliderPositions& sliders) {
    std::string text;
    for (int i = 0; i < kSliderCount; ++i) {
        if (i) text += ',';
        text += std::to_string(sliders[i]);
    }
    return text;
}

std::string formatManifestJson(const Manifest& manifest) {
    OrderedJson document = {{"format", kFormatName},
                            {"format_version", kManifestFormatVersion},
                            {"program_version", manifest.programVersion},
                            {"command_line", manifest.commandLine}};
    // "merged_from" and "bounds" are left out when there is nothing to tell, and the parser takes
    // their absence as empty. "failed_seeds" is written even as an empty list.
    if (!manifest.mergedFrom.empty()) {
        OrderedJson origins = OrderedJson::array();
        for (const ManifestOrigin& origin : manifest.mergedFrom)
            origins.push_back({{"program_version", origin.programVersion},
                               {"command_line", origin.commandLine},
                               {"instances", origin.instances}});
        document["merged_from"] = origins;
    }
    OrderedJson failed = OrderedJson::array();
    for (const FailedSeed& f : manifest.failed)
        failed.push_back({{"seed", f.seed}, {"error", f.error}});
    document["failed_seeds"] = failed;
    if (manifest.bounds)
        document["bounds"] = {{"file", manifest.bounds->file}, {"sha256", manifest.bounds->sha256}};
    std::vector<OrderedJson> rows;
    for (const ManifestRow& row : manifest.rows)
        rows.push_back(rowJson(row));
    return formatWithRowPerLine(document, "instances", rows);
}

std::string formatManifestCsv(const Manifest& manifest) {
    // Without commentText() a line break in an argument would start a line without "#", which a
    // spreadsheet or script would take for the header.
    std::string out = "# program: " + commentText(manifest.programVersion) + '\n';
    out += "# command: " + commentText(manifest.commandLine) + '\n';
    out += "file,seed,sliders,nodes,arcs,one_way_streets,required_sides,task_nodes,"
           "total_quantity,depots,total_depot_capacity,vehicle_capacity,vehicle_cost,sha256\n";
    for (const ManifestRow& row : manifest.rows)
        appendCsvRow(out, row);
    return out;
}

std::string commandLineText(int argc, const char* const* argv) {
    std::string text;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // An empty argument is not plain: it is written as '' because it would otherwise vanish
        // from the line.
        const bool plain =
            !arg.empty() &&
            arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789-_./=:,+@%") == std::string::npos;
        if (i) text += ' ';
        if (plain) {
            text += arg;
            continue;
        }
        text += '\'';
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote added and the quoting reopened: it's becomes 'it'\''s'.
        for (char c : arg)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

Manifest readManifest(const std::string& folder) {
    const std::string path = pathInFolder(folder, kManifestJson);
    // The path is passed a second time as the source, so that parse errors name the file.
    return parseManifestJson(readWholeFile(path, kMaxManifestBytes, Links::Refuse), path);
}

} // namespace lrp::sets
