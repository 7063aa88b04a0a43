/*
 * Stores vectors of long, double or bool in a dict as NumPy arrays or lists, the constructor's
 * import of NumPy settling which for the whole table; a repeated name replaces the earlier column.
 */
#include "python/columns.hpp"

#include <pybind11/numpy.h>

namespace py = pybind11;

namespace lrp::python {
namespace {

template <typename Value> py::object listOf(const std::vector<Value>& values) {
    py::list list(values.size());
    // A vector<bool> yields a proxy, not a bool; the cast gives py::cast a plain value.
    for (std::size_t k = 0; k < values.size(); ++k)
        list[k] = py::cast(static_cast<Value>(values[k]));
    return list;
}

// An array of `Element`s (int64, float64 or bool), or a list without NumPy.
template <typename Element, typename Value>
py::object columnOf(const py::object& numpy, const std::vector<Value>& values) {
    if (numpy.is_none()) return listOf(values);
    py::array_t<Element> array(static_cast<py::ssize_t>(values.size()));
    // No index checks: the loop stays within the size just allocated.
    auto out = array.template mutable_unchecked<1>();
    for (std::size_t k = 0; k < values.size(); ++k)
        out(static_cast<py::ssize_t>(k)) = static_cast<Element>(values[k]);
    return array;
}

} // namespace

Columns::Columns() {
    try {
        numpy_ = py::module_::import("numpy");
    } catch (const py::error_already_set& missing) {
        // A missing NumPy selects lists; an error of another kind raised during the import goes on
        // to the caller.
        if (!missing.matches(PyExc_ImportError)) throw;
        numpy_ = py::none();
    }
}

void Columns::addValues(const char* name, const std::vector<long>& values) {
    table_[name] = columnOf<int64_t>(numpy_, values);
}

void Columns::addValues(const char* name, const std::vector<double>& values) {
    table_[name] = columnOf<double>(numpy_, values);
}

void Columns::addValues(const char* name, const std::vector<bool>& values) {
    table_[name] = columnOf<bool>(numpy_, values);
}

} // namespace lrp::python
