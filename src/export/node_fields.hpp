#pragma once
// What the JSON and GeoJSON exports both say of a node, in one order:
// position, grid place, task and whether it was drawn as a task node.
#include "export/instance_tables.hpp"

#include <nlohmann/json.hpp>

namespace lrp::exporting {

nlohmann::ordered_json nodeFields(const NodeRow& node);

} // namespace lrp::exporting
