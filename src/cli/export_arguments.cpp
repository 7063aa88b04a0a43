/*
 * Declares the export options and turns their text into a checked ExportRequest. Most values are
 * kept as text, where empty means not given, so that checkedRequest can tell an option left out
 * from one given for the wrong format. Checking has two stages: checkedRequest judges what the
 * command line alone can settle, and checkAgainstInstance judges the depot number and cost scale
 * once the instance's tables exist. exportPathsInFolder works out the output paths when several
 * instances go into one folder.
 */
#include "cli/export_arguments.hpp"

#include "cli/option_checks.hpp"
#include "files/text_format.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include "files/file_names.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace lrp::cli {

namespace {

// The whole text as one finite real, or nothing.
std::optional<double> realOf(const std::string& text) {
    // from_chars ignores the locale and skips no leading space. "12x" fails because reading stops
    // before the end, "1e999" because it is out of range, and "inf" or "nan", which do parse,
    // because they are not finite.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double positiveReal(const std::string& option, const std::string& text) {
    const std::optional<double> value = realOf(text);
    // Unreadable text and numbers of zero or below get the same message, under the name of the
    // option passed in.
    if (!value || *value <= 0)
        throw ArgumentError(option, "expected a number above 0, got " + quotedExcerpt(text));
    return *value;
}

// Only the lower limit can be checked here; checkAgainstInstance compares the number with the
// instance's depot count. "2.5" is refused, since an integer read stops at the point.
int depotNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 1)
        throw ArgumentError("--depot",
                            "expected a depot number from 1, got " + quotedExcerpt(text));
    return value;
}

void placeOrigin(const std::string& text, exporting::GeoPlacement& placement) {
    // "52.5,13.4" splits at the first comma. Without a comma the longitude is nothing and the text
    // is refused, as is "1,2,3", whose second part "2,3" is not one number.
    const std::size_t comma = text.find(',');
    const std::optional<double> lat = realOf(text.substr(0, comma));
    const std::optional<double> lon =
        comma == std::string::npos ? std::nullopt : realOf(text.substr(comma + 1));
    // The limits differ: a latitude of exactly 90 or -90 is refused, a longitude of exactly 180 or
    // -180 is accepted. The placement is changed only after both values pass.
    if (!lat || !lon || std::fabs(*lat) >= 90 || std::fabs(*lon) > 180)
        throw ArgumentError("--origin", "expected LAT,LON in degrees (latitude between "
                                        "-90 and 90, longitude from -180 to 180), got " +
                                            quotedExcerpt(text));
    placement.latitude = *lat;
    placement.longitude = *lon;
}

// An option given for a format that has no use for it is a mistake worth a word.
void onlyFor(const std::string& text, const char* option, exporting::ExportFormat wanted,
             exporting::ExportFormat format, const char* formatName) {
    if (!text.empty() && format != wanted)
        throw ArgumentError(option, std::string("applies to --to ") + formatName + " only");
}

void checkSource(const ExportArguments& args) {
    // Exactly one source must be given. The CLI11 exception is a ParseError, so if it reaches run
    // it is reworded like the parser's own "is required" failures and exits with 2.
    if (args.instancePaths.empty() && args.seedText.empty())
        throw CLI::RequiredError("an instance file or --seed");
    if (!args.instancePaths.empty() && !args.seedText.empty())
        throw ArgumentError("--seed", "give instance files or --seed, not both");
}

} // namespace

// CLI11 keeps references to the fields of args and fills them during the parse, so args must live
// at least that long.
void addExportOptions(CLI::App& command, ExportArguments& args) {
    command.add_option("instance", args.instancePaths,
                       "Instance files or set folders: each one's seed is rebuilt (or give "
                       "--seed); with several, -o names the folder that gets one export each");
    command.add_option("--seed", args.seedText,
                       "Seed of the instance (decimal, or hexadecimal after $ or 0x)");
    addInstanceOptions(command, args.instance);
    command
        .add_option("--to", args.formatName,
                    "The format: json, nearp, graphml, geojson or csv (a folder of four files)")
        ->required();
    command.add_option("-o,--output", args.output, "The file written (the folder for csv)")
        ->required()
        ->check(nonEmptyPath());
    command.add_option("--depot", args.depotText, "nearp: the depot used, 1..count (default 1)");
    command.add_option("--scale", args.scaleText,
                       "nearp: write costs as integers round(K x value) (default: exact reals)");
    command.add_option("--origin", args.originText,
                       "geojson, graphml: LAT,LON of street position (0, 0) (default 0,0)");
    command.add_option("--unit-metres", args.unitMetresText,
                       "geojson: metres per street unit (default 1)");
    command.add_flag("--force", args.force, "Replace files that exist already");
    command.add_flag("--split", args.split,
                     "geojson: -o names a folder of nodes.geojson, arcs.geojson, depots.geojson");
}

exporting::ExportRequest checkedRequest(const ExportArguments& args) {
    using exporting::ExportFormat;
    // Settled first, because the checks of the other options compare against the format.
    const std::optional<ExportFormat> format = exporting::exportFormatNamed(args.formatName);
    if (!format)
        throw ArgumentError("--to", "expected one of " + exporting::exportFormatNames() + ", got " +
                                        quotedExcerpt(args.formatName));
    checkSource(args);
    onlyFor(args.depotText, "--depot", ExportFormat::Nearp, *format, "nearp");
    onlyFor(args.scaleText, "--scale", ExportFormat::Nearp, *format, "nearp");
    // onlyFor accepts a single format, but --origin serves two, so GraphML is let through before
    // the call.
    if (*format != ExportFormat::GraphMl)
        onlyFor(args.originText, "--origin", ExportFormat::GeoJson, *format, "geojson or graphml");
    onlyFor(args.unitMetresText, "--unit-metres", ExportFormat::GeoJson, *format, "geojson");
    // A flag has no text of its own; any text that is not empty marks it as given.
    onlyFor(args.split ? "yes" : "", "--split", ExportFormat::GeoJson, *format, "geojson");

    NamedPaths inputs;
    for (const std::string& path : args.instancePaths)
        inputs.emplace_back("the instance file", path);
    checkDistinctOutputs({{"--output", args.output}}, inputs);
    exporting::ExportRequest request;
    request.format = *format;
    request.output = args.output;
    request.split = args.split;
    if (!args.depotText.empty()) request.nearp.depot = depotNumber(args.depotText);
    if (!args.scaleText.empty()) request.nearp.costScale = positiveReal("--scale", args.scaleText);
    // Set before the two options are read, so that each one replaces only its own part of the
    // default.
    request.placement = kDefaultPlacement;
    if (!args.originText.empty()) placeOrigin(args.originText, request.placement);
    if (!args.unitMetresText.empty())
        request.placement.unitMetres = positiveReal("--unit-metres", args.unitMetresText);
    return request;
}

// Returns one path per instance, in the order given. The instance's own folder is dropped, so
// a/x.txt and b/x.txt lead to the same path and are refused before one export could replace the
// other. The same file given twice is refused too.
std::vector<std::string> exportPathsInFolder(const std::vector<std::string>& instances,
                                             const exporting::ExportRequest& request) {
    using exporting::ExportFormat;
    // One file named after its format, or a folder of them (csv, split geojson).
    const bool folders = request.format == ExportFormat::Csv || request.split;
    const std::string extension = folders ? "" : "." + exporting::exportFormatName(request.format);
    std::vector<std::string> paths;
    std::set<std::string> taken;
    for (const std::string& instance : instances) {
        const std::string name = stripExtension(systemFileName(instance)) + extension;
        const std::string path = (std::filesystem::path(request.output) / name).string();
        if (!taken.insert(path).second)
            throw ArgumentError("instance",
                                "two instances would both be exported as '" + path + "'");
        paths.push_back(path);
    }
    return paths;
}

// Needs the instance's tables, so it can run only after the instance is loaded. Just the nearp
// options depend on them.
void checkAgainstInstance(const exporting::ExportRequest& request,
                          const exporting::InstanceTables& tables) {
    if (request.format != exporting::ExportFormat::Nearp) return;
    const int count = static_cast<int>(tables.depots.size());
    if (request.nearp.depot > count)
        throw ArgumentError("--depot", "expected a depot number from 1 to " +
                                           std::to_string(count) + ", got " +
                                           std::to_string(request.nearp.depot));
    // Without a scale the costs are written as reals, so the integer limit does not apply.
    if (!request.nearp.costScale) return;
    // Every cost must stay an integer the file can hold (round() of it).
    int64_t longestHundredths = 0;
    for (const exporting::ArcRow& arc : tables.arcs)
        longestHundredths = std::max(longestHundredths, std::abs(arc.length));
    const double longest = exporting::hundredthsValue(longestHundredths);
    const double scale = *request.nearp.costScale;
    // 0x1p63 is 2 to the power 63, one more than the largest int64_t, hence the strict comparison.
    // If the longest arc is 0 the product is 0 and passes, so the division below never divides by
    // zero.
    if (!(scale * longest < 0x1p63)) {
        // The largest scale that fits, to three digits, rounded down.
        const double bound = 0x1p63 / longest;
        // The unit is the place value of the third digit. For a longest arc of 1000 the bound is
        // about 9.223e15, the unit 1e13, and 922.3 units round down to 922, giving 9.22e15.
        // Rounding down keeps the suggested scale within the limit.
        const double unit = std::pow(10.0, std::floor(std::log10(bound)) - 2);
        throw ArgumentError("--scale", "at " + shortestReal(scale) + " the longest arc, " +
                                           exporting::hundredthsText(longestHundredths) +
                                           ", would cost more than a 64-bit integer holds; "
                                           "expected a scale of at most " +
                                           shortestReal(std::floor(bound / unit) * unit));
    }
}

} // namespace lrp::cli
