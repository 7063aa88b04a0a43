#include "python/arguments.hpp"

#include "model/errors.hpp"

#include <limits>
#include <optional>

namespace py = pybind11;

namespace lrp::python {
namespace {

std::string shown(const py::handle& value) {
    std::string text = py::repr(value);
    // An argument's text in a message stays short, whatever was passed.
    constexpr std::size_t kLongest = 80;
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

// The integer value of `value`, or nothing for anything but an int (bool excluded).
std::optional<long long> integerOf(const py::handle& value) {
    if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) return std::nullopt;
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow != 0) return std::nullopt;
    return number;
}

} // namespace

int32_t seedArgument(const py::handle& seed, const char* name) {
    const auto number = integerOf(seed);
    if (!number || *number < std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max())
        throw ArgumentError(name, "expected a signed 32-bit integer, got " + shown(seed));
    return static_cast<int32_t>(*number);
}

SliderPositions slidersArgument(const py::handle& sliders) {
    if (sliders.is_none()) return kDefaultSliders;
    const auto refuse = [&] {
        return ArgumentError("sliders", "expected 8 positions from 0 to 20, got " + shown(sliders));
    };
    if (!py::isinstance<py::sequence>(sliders) || py::isinstance<py::str>(sliders)) throw refuse();
    const auto sequence = py::reinterpret_borrow<py::sequence>(sliders);
    if (sequence.size() != kSliderCount) throw refuse();
    SliderPositions positions{};
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const auto number = integerOf(sequence[k]);
        if (!number || *number < kSliderMin || *number > kSliderMax) throw refuse();
        positions[k] = static_cast<int>(*number);
    }
    return positions;
}

std::string pathArgument(const py::handle& path, const char* name) {
    py::object text = py::module_::import("os").attr("fspath");
    py::object converted;
    try {
        converted = text(path);
    } catch (const py::error_already_set& error) {
        if (!error.matches(PyExc_TypeError)) throw;
        throw ArgumentError(name, "expected a path (str or os.PathLike), got " + shown(path));
    }
    if (!py::isinstance<py::str>(converted))
        throw ArgumentError(name, "expected a path as text, got " + shown(path));
    return converted.cast<std::string>();
}

std::vector<int> numbersArgument(const py::handle& numbers, const char* name) {
    std::vector<int> result;
    if (numbers.is_none()) return result;
    const auto refuse = [&] {
        return ArgumentError(name, "expected numbers of at least 1, got " + shown(numbers));
    };
    if (!py::isinstance<py::iterable>(numbers) || py::isinstance<py::str>(numbers)) throw refuse();
    for (const py::handle item : numbers) {
        const auto number = integerOf(item);
        if (!number || *number < 1 || *number > std::numeric_limits<int>::max()) throw refuse();
        result.push_back(static_cast<int>(*number));
    }
    return result;
}

} // namespace lrp::python
