// Reading manifest.json: it comes from outside (another machine, another
// version, a hand edit), so every field is checked and every failure says
// which entry and what was expected.
#include "model/errors.hpp"
#include "sets/json_reader.hpp"
#include "sets/manifest.hpp"

#include <nlohmann/json.hpp>

namespace lrp::sets {

using nlohmann::json;

namespace {

using Reader = JsonReader;

// The largest count that fits the int fields of InstanceStats, so the cast in readStats() loses
// nothing.
constexpr int64_t kMaxCount = INT32_MAX;

InstanceStats readStats(const Reader& r, const json& entry, const std::string& where) {
    // The range test comes before the cast, so a negative or oversized figure is an error, not a
    // wrapped number. The two totals have 64-bit fields and skip this helper.
    auto count = [&](const char* key) {
        return static_cast<int>(r.integer(entry, key, where, 0, kMaxCount));
    };
    InstanceStats s;
    s.nodes = count("nodes");
    s.arcs = count("arcs");
    s.oneWayStreets = count("one_way_streets");
    s.requiredSides = count("required_sides");
    s.taskNodes = count("task_nodes");
    s.totalQuantity = r.integer(entry, "total_quantity", where, 0, INT64_MAX);
    s.depots = count("depots");
    s.totalDepotCapacity = r.integer(entry, "total_depot_capacity", where, 0, INT64_MAX);
    s.vehicleCapacity = count("vehicle_capacity");
    s.vehicleCost = count("vehicle_cost");
    return s;
}

SliderPositions readSliders(const Reader& r, const json& entry, const std::string& where) {
    const json& value = r.member(entry, "sliders", where);
    const std::string expected = "\"sliders\" to be 8 positions from 0 to 20";
    // The size is settled before the loop indexes the list, so a short list is reported rather
    // than read past its end.
    if (!value.is_array() || value.size() != kSliderCount) r.fail(where, expected);
    SliderPositions sliders{};
    for (int i = 0; i < kSliderCount; ++i) {
        const json& item = value[static_cast<std::size_t>(i)];
        // The type is tested first, because converting 5.5 would silently cut it to 5 and
        // converting a text would throw an error without `where`. An unsigned value from 2^63 up
        // turns negative in the conversion and so fails the lower bound.
        if (!item.is_number_integer() || item.get<int64_t>() < kSliderMin ||
            item.get<int64_t>() > kSliderMax)
            r.fail(where, expected);
        sliders[i] = item.get<int>();
    }
    return sliders;
}

bool isFileName(const std::string& name) {
    // The length 2 is needed: without it the literal would end at its NUL and only '/' would be
    // searched for. "." and ".." are refused because they name folders, so an accepted name joined
    // to the set's folder stays directly inside it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

ManifestRow readRow(const Reader& r, const json& entry, const std::string& where) {
    if (!entry.is_object()) r.fail(where, "an object");
    ManifestRow row;
    row.file = r.text(entry, "file", where);
    if (!isFileName(row.file)) r.fail(where, "\"file\" to be a file name without '/'");
    row.seed = static_cast<int32_t>(r.integer(entry, "seed", where, INT32_MIN, INT32_MAX));
    row.sliders = readSliders(r, entry, where);
    row.stats = readStats(r, entry, where);
    row.sha256 = r.text(entry, "sha256", where);
    // Upper-case digits are refused too, so that equal digests are equal texts and can be compared
    // as strings.
    if (row.sha256.size() != 64 ||
        row.sha256.find_first_not_of("0123456789abcdef") != std::string::npos)
        r.fail(where, "\"sha256\" to be 64 lower-case hexadecimal digits");
    return row;
}

// Reads an optional list: an absent key gives an empty one, but null or another type is an error.
// Item cannot be deduced and must be named by the caller; readOne gets each entry, already known
// to be an object, with the words that locate it in messages.
template <typename Item, typename ReadOne>
std::vector<Item> readList(const Reader& r, const json& document, const char* key, const char* what,
                           ReadOne readOne) {
    std::vector<Item> items;
    const auto found = document.find(key);
    if (found == document.end()) return items;
    if (!found->is_array()) r.fail(key, "a list");
    for (std::size_t i = 0; i < found->size(); ++i) {
        // Entries are counted from 1 for people: index 2 of the instances is reported as "instance
        // 3".
        const std::string where = std::string(what) + " " + std::to_string(i + 1);
        const json& entry = (*found)[i];
        if (!entry.is_object()) r.fail(where, "an object");
        items.push_back(readOne(entry, where));
    }
    return items;
}

} // namespace

Manifest parseManifestJson(const std::string& text, const std::string& source) {
    const Reader r(source);
    const json document = r.document(text);
    // Checked before the other members, so that some other program's JSON is reported as the wrong
    // format and not as lacking a field.
    if (r.text(document, "format", "the document") != "lrpcity-manifest")
        r.fail("\"format\"", "\"lrpcity-manifest\"");
    // Low and high are the same, so only this version passes and the returned value is not needed.
    // With version 1, a 2 is answered by "a whole number from 1 to 1".
    r.integer(document, "format_version", "the document", kManifestFormatVersion,
              kManifestFormatVersion);
    Manifest manifest;
    manifest.programVersion = r.text(document, "program_version", "the document");
    manifest.commandLine = r.text(document, "command_line", "the document");
    manifest.mergedFrom = readList<ManifestOrigin>(
        r, document, "merged_from", "merged part", [&](const json& e, const std::string& where) {
            return ManifestOrigin{r.text(e, "program_version", where),
                                  r.text(e, "command_line", where),
                                  r.integer(e, "instances", where, 0, INT64_MAX)};
        });
    manifest.failed = readList<FailedSeed>(
        r, document, "failed_seeds", "failed seed", [&](const json& e, const std::string& where) {
            return FailedSeed{
                static_cast<int32_t>(r.integer(e, "seed", where, INT32_MIN, INT32_MAX)),
                r.text(e, "error", where)};
        });
    // Absent leaves `bounds` unset; a null is present and fails as not being an object.
    if (document.contains("bounds")) {
        const json& listed = r.object(document, "bounds", "the document");
        manifest.bounds = ListedFile{r.text(listed, "file", "\"bounds\""),
                                     r.text(listed, "sha256", "\"bounds\"")};
        // The entry is checked after it is stored, which does no harm: a failure throws, and the
        // half-filled manifest never reaches the caller.
        const std::string& digest = manifest.bounds->sha256;
        if (digest.size() != 64 ||
            digest.find_first_not_of("0123456789abcdef") != std::string::npos)
            r.fail("\"bounds\"", "\"sha256\" to be 64 lower-case hexadecimal digits");
        if (!isFileName(manifest.bounds->file))
            r.fail("\"bounds\"", "\"file\" to be a file name without '/'");
    }
    // readList() would take a missing "instances" for an empty set, so its presence is demanded
    // here; an empty list is accepted. Rows are not compared with each other, so a file name may
    // occur twice in the result.
    r.member(document, "instances", "the document");
    manifest.rows = readList<ManifestRow>(
        r, document, "instances", "instance",
        [&](const json& e, const std::string& where) { return readRow(r, e, where); });
    return manifest;
}

} // namespace lrp::sets
