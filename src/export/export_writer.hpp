#pragma once
// Writing an export: the format's text made in memory first, then the file
// (or, for csv, the folder's four files) put in place all at once, so a
// failure leaves nothing half-written.
#include "export/formats.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lrp::exporting {

enum class ExportFormat { Json, Nearp, GraphMl, GeoJson, Csv };

// "json", "nearp", "graphml", "geojson", "csv"; nothing for another name.
std::optional<ExportFormat> exportFormatNamed(const std::string& name);
// The names above, for messages: "json, nearp, graphml, geojson, csv".
std::string exportFormatNames();
// The name of one format, which is also its files' extension.
std::string exportFormatName(ExportFormat format);

struct ExportRequest {
    ExportFormat format = ExportFormat::Json;
    std::string output; // the file, or the folder for csv
    NearpOptions nearp; // an empty name becomes the output's name without extension
    GeoPlacement placement;
    bool split = false; // geojson: a folder of one file per kind of feature
    // The output's name was chosen by the command (a set exported into a
    // folder): a link there is refused. The files of a csv or split export
    // are always named by the export, and always refuse one.
    bool outputChosen = false;
};

// Throws InputOutputError naming the output when it cannot be written;
// RangeError for a depot outside 1..depot count or a city off the globe.
void writeExport(const InstanceTables& tables, const ExportRequest& request);

// The files writeExport writes: the output, or the files it puts in the
// output folder (csv, split geojson); for the command's checks beforehand.
std::vector<std::string> exportTargets(const ExportRequest& request);

// The four csv files put in `folder` together: created when missing, its
// other files left alone when it exists. Throws InputOutputError.
void writeFilesTogether(const std::string& folder, const std::map<std::string, std::string>& files);

} // namespace lrp::exporting
