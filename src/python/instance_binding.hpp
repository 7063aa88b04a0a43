#pragma once
// An instance as Python holds it: its seed and sliders, which rebuild it
// whenever the whole store is needed (writing, drawing), and the small
// tables the exports, the checker and the solver read; or a classic
// benchmark file's points and the problem it poses. The store itself is a
// few megabytes and is not kept, so a script may hold thousands of instances.
#include "experiment/instance_identity.hpp"
#include "export/instance_tables.hpp"
#include "model/generation_parameters.hpp"
#include "model/store.hpp"
#include "problem/problem.hpp"
#include "source/classic_file.hpp"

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
    std::shared_ptr<const exporting::InstanceTables> tables; // a city's; null for a benchmark file
    std::shared_ptr<const problem::Problem> problem;
    // A classic benchmark file as read (its points, for drawing); null for a city.
    std::shared_ptr<const source::ClassicInstance> classic;

    // The store of the instance, generated again from its seed. Throws
    // InputOutputError naming the file for a benchmark file, which has no
    // city: `use` names what was asked for ("seed", "city file to write").
    std::unique_ptr<Store> rebuiltStore(const std::string& use = "city") const;
    // The city's tables, or the same error.
    const exporting::InstanceTables& cityTables(const std::string& use) const;
};

void bindInstance(pybind11::module_& module);

} // namespace lrp::python
