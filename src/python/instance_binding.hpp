#pragma once
// An instance as Python holds it: its seed and sliders, which rebuild it
// whenever the whole store is needed (writing, drawing), and the small
// tables the exports, the checker and the solver read. The store itself is a
// few megabytes and is not kept, so a script may hold thousands of instances.
#include "experiment/instance_identity.hpp"
#include "export/instance_tables.hpp"
#include "model/generation_parameters.hpp"
#include "model/store.hpp"
#include "problem/problem.hpp"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lrp::python {

struct Instance {
    int32_t seed = 0;
    SliderPositions sliders = kDefaultSliders;
    std::string path; // the file it was read from; empty when generated
    // The file as read (its name and SHA-256), which solve() records.
    std::optional<experiment::InstanceIdentity> identity;
    std::shared_ptr<const exporting::InstanceTables> tables;
    std::shared_ptr<const problem::Problem> problem;

    // The store of the instance, generated again from its seed.
    std::unique_ptr<Store> rebuiltStore() const;
};

void bindInstance(pybind11::module_& module);

} // namespace lrp::python
