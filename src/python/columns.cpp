#include "python/columns.hpp"

#include <pybind11/numpy.h>

namespace py = pybind11;

namespace lrp::python {
namespace {

template <typename Value> py::object listOf(const std::vector<Value>& values) {
    py::list list(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        list[k] = py::cast(static_cast<Value>(values[k]));
    return list;
}

} // namespace

Columns::Columns() {
    try {
        numpy_ = py::module_::import("numpy");
    } catch (const py::error_already_set& missing) {
        if (!missing.matches(PyExc_ImportError)) throw;
        numpy_ = py::none();
    }
}

void Columns::addValues(const char* name, const std::vector<long>& values) {
    if (numpy_.is_none()) {
        table_[name] = listOf(values);
        return;
    }
    py::array_t<int64_t> array(static_cast<py::ssize_t>(values.size()));
    auto out = array.mutable_unchecked<1>();
    for (std::size_t k = 0; k < values.size(); ++k)
        out(static_cast<py::ssize_t>(k)) = values[k];
    table_[name] = array;
}

void Columns::addValues(const char* name, const std::vector<double>& values) {
    if (numpy_.is_none()) {
        table_[name] = listOf(values);
        return;
    }
    py::array_t<double> array(static_cast<py::ssize_t>(values.size()), values.data());
    table_[name] = array;
}

void Columns::addValues(const char* name, const std::vector<bool>& values) {
    if (numpy_.is_none()) {
        table_[name] = listOf(values);
        return;
    }
    py::array_t<bool> array(static_cast<py::ssize_t>(values.size()));
    auto out = array.mutable_unchecked<1>();
    for (std::size_t k = 0; k < values.size(); ++k)
        out(static_cast<py::ssize_t>(k)) = values[k];
    table_[name] = array;
}

} // namespace lrp::python
