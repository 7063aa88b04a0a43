// Every export of the default instance against a committed golden copy. The
// copies change only on purpose; to rebuild them (from the repository root):
//   for f in json nearp graphml geojson; do
//     build/lrpcity-cli export docs/render/city.dat --to $f -o tests/data/export/city.$f; done
//   build/lrpcity-cli export docs/render/city.dat --to nearp --scale 100
//     -o tests/data/export/city_scaled.nearp
//   rm -r tests/data/export/city_csv
//   build/lrpcity-cli export docs/render/city.dat --to csv -o tests/data/export/city_csv
#include "cities.hpp"
#include "export/formats.hpp"
#include "files/scratch_folder.hpp"
#include "test_paths.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace lrp::exporting {

namespace {

using test_support::readAll;

const std::string kGolden = test_support::testData() + "/export/";

struct GoldenCase {
    const char* file;
    std::string (*text)(const InstanceTables&);
};

const GoldenCase kCases[] = {
    {"city.json", jsonText},
    {"city.nearp",
     [](const InstanceTables& t) {
         return nearpText(t, {"city", 1, {}});
     }},
    {"city_scaled.nearp",
     [](const InstanceTables& t) {
         return nearpText(t, {"city_scaled", 1, 100.0});
     }},
    {"city.graphml",
     [](const InstanceTables& t) {
         return graphmlText(t, {0, 0, 1});
     }},
    {"city.geojson",
     [](const InstanceTables& t) {
         return geojsonText(t, {0, 0, 1});
     }},
    {"city_csv/nodes.csv", [](const InstanceTables& t) { return csvFiles(t).at("nodes.csv"); }},
    {"city_csv/arcs.csv", [](const InstanceTables& t) { return csvFiles(t).at("arcs.csv"); }},
    {"city_csv/depots.csv", [](const InstanceTables& t) { return csvFiles(t).at("depots.csv"); }},
    {"city_csv/vehicle.csv", [](const InstanceTables& t) { return csvFiles(t).at("vehicle.csv"); }},
};

} // namespace

TEST(ExportGolden, DefaultInstanceInEveryFormat) {
    const InstanceTables& tables = test_support::defaultCityTables();
    for (const GoldenCase& c : kCases) {
        const std::string golden = readAll(kGolden + c.file);
        ASSERT_FALSE(golden.empty()) << c.file;
        const std::string text = c.text(tables);
        EXPECT_TRUE(text == golden)
            << c.file << " differs from its golden copy at byte "
            << std::mismatch(text.begin(), text.end(), golden.begin(), golden.end()).first -
                   text.begin();
    }
    EXPECT_EQ(csvFiles(tables).size(), 4u);
}

} // namespace lrp::exporting
