#pragma once
// Tables handed to Python as columns: a dict of one NumPy array per field
// when NumPy can be imported, of plain lists otherwise. pandas takes either
// (pandas.DataFrame(instance.arcs)).
#include <pybind11/pybind11.h>

#include <string>
#include <type_traits>
#include <vector>

namespace lrp::python {

class Columns {
public:
    // Whether NumPy is there is decided once per table.
    Columns();

    // One column of `rows`, the value of each read by `field`: integers as
    // int64, reals as float64, flags as bool.
    template <typename Row, typename Field>
    void add(const char* name, const std::vector<Row>& rows, Field field) {
        using Value = std::decay_t<std::invoke_result_t<Field, const Row&>>;
        using Stored =
            std::conditional_t<std::is_same_v<Value, bool>, bool,
                               std::conditional_t<std::is_floating_point_v<Value>, double, long>>;
        std::vector<Stored> values;
        values.reserve(rows.size());
        for (const Row& row : rows)
            values.push_back(static_cast<Stored>(field(row)));
        addValues(name, values);
    }

    void addValues(const char* name, const std::vector<long>& values);
    void addValues(const char* name, const std::vector<double>& values);
    void addValues(const char* name, const std::vector<bool>& values);

    pybind11::dict table() const { return table_; }

private:
    pybind11::object numpy_; // None when NumPy is absent
    pybind11::dict table_;
};

} // namespace lrp::python
