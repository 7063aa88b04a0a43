#pragma once
// The instances the export tests write: the default one (the first of the
// series, all sliders at 10) and the largest (441 nodes).
#include "export/instance_tables.hpp"
#include "files/instance_loader.hpp"

namespace lrp::test_support {

inline const exporting::InstanceTables& defaultCityTables() {
    static const exporting::InstanceTables tables = [] {
        const LoadedInstance city = rebuildInstance(123456790, kDefaultSliders);
        return exporting::tablesOf(*city.store, city.seed, kDefaultSliders, city.totals);
    }();
    return tables;
}

// Seed 123456833 is a city of 10 x 10 blocks; sliders 1 to 5 at 20 cut every
// block fully.
inline constexpr SliderPositions kLargestSliders{20, 20, 20, 20, 20, 10, 10, 10};

inline const exporting::InstanceTables& largestCityTables() {
    static const exporting::InstanceTables tables = [] {
        const LoadedInstance city = rebuildInstance(123456833, kLargestSliders);
        return exporting::tablesOf(*city.store, city.seed, kLargestSliders, city.totals);
    }();
    return tables;
}

} // namespace lrp::test_support
