/*
 * Checks Python arguments and turns them into C++ values, and passes text back to Python. The
 * number readers return nothing for a value of the wrong kind or size, and the argument functions
 * turn that into an ArgumentError naming the parameter and quoting the value through shown().
 * Python errors of other kinds pass through unchanged. The code calls the Python C API throughout,
 * so the interpreter lock must be held.
 */
#include "python/arguments.hpp"

#include "model/errors.hpp"

#include <cmath>
#include <limits>
#include <optional>

namespace py = pybind11;

namespace lrp::python {

std::string shown(const py::handle& value) {
    std::string text;
    try {
        text = py::repr(value);
    } catch (const py::error_already_set&) {
        // Python refuses to spell ints of more than 4300 digits.
        if (!PyLong_Check(value.ptr())) throw;
        // The bit length needs no decimal conversion, so it works where repr() refused.
        const auto bits = py::int_(value.attr("bit_length")()).cast<long long>();
        return "an integer of " + std::to_string(bits) + " bits";
    }
    // An argument's text in a message stays short, whatever was passed.
    constexpr std::size_t kLongest = 80;
    // The limit counts bytes of the text; the three dots come on top.
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

std::optional<long long> wholeNumber(const py::handle& value) {
    // Python's bool is a subclass of int, so without the second test True would pass as 1.
    if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr())) return std::nullopt;
    int overflow = 0;
    // An int too large for long long sets the overflow flag rather than raising, and ends as "no
    // number" like a wrong type.
    const long long number = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (overflow != 0) return std::nullopt;
    // -1 is both a valid result and the error signal; only a pending Python error tells them
    // apart.
    if (number == -1 && PyErr_Occurred()) throw py::error_already_set();
    return number;
}

// Accepts floats and ints but not bools. NaN and infinities pass through as they are, so a range
// check is left to the caller.
std::optional<double> realNumber(const py::handle& value) {
    if (PyBool_Check(value.ptr())) return std::nullopt;
    if (PyFloat_Check(value.ptr())) return PyFloat_AsDouble(value.ptr());
    if (!PyLong_Check(value.ptr())) return std::nullopt;
    const double number = PyLong_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred()) {
        // An int beyond the doubles: out of every range, not a crash.
        PyErr_Clear();
        return std::nullopt;
    }
    return number;
}

int32_t seedArgument(const py::handle& seed, const char* name) {
    const auto number = wholeNumber(seed);
    // Tested in long long before the cast, so 2147483648 is refused instead of wrapping to a
    // negative seed.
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
    // A str is a sequence too, so it is turned away by name.
    if (!py::isinstance<py::sequence>(sliders) || py::isinstance<py::str>(sliders)) throw refuse();
    const auto sequence = py::reinterpret_borrow<py::sequence>(sliders);
    if (sequence.size() != kSliderCount) throw refuse();
    SliderPositions positions{};
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const auto number = wholeNumber(sequence[k]);
        if (!number || *number < kSliderMin || *number > kSliderMax) throw refuse();
        positions[k] = static_cast<int>(*number);
    }
    // Reached only when all positions passed; one bad entry refuses the whole argument.
    return positions;
}

std::string pathArgument(const py::handle& path, const char* name) {
    const py::module_ os = py::module_::import("os");
    py::object converted;
    try {
        converted = os.attr("fspath")(path);
    } catch (const py::error_already_set& error) {
        // Only a TypeError means "not a path"; anything else raised by the object's own __fspath__
        // goes to the caller as it is.
        if (!error.matches(PyExc_TypeError)) throw;
        throw ArgumentError(name,
                            "expected a path (str, bytes or os.PathLike), got " + shown(path));
    }
    // As open() passes a name to the system: a str in the file system's
    // encoding, escaped bytes (os.listdir's) back to themselves.
    std::string bytes;
    try {
        bytes = os.attr("fsencode")(converted).cast<py::bytes>();
    } catch (const py::error_already_set& error) {
        if (!error.matches(PyExc_UnicodeError)) throw;
        throw ArgumentError(name, "expected a path the file system can encode, got " + shown(path));
    }
    // System calls end a name at the first NUL, so "a\0b" would name the file "a".
    if (bytes.find('\0') != std::string::npos)
        throw ArgumentError(name, "expected a path without a NUL character, got " + shown(path));
    return bytes;
}

bool isPathArgument(const py::handle& value) {
    return py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) ||
           py::isinstance(value, py::module_::import("os").attr("PathLike"));
}

// The counterpart of pathArgument(): bytes that do not decode become the escapes that
// os.fsencode() turns back.
py::str systemText(const std::string& text) {
    PyObject* decoded =
        PyUnicode_DecodeFSDefaultAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    if (!decoded) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

// Invalid UTF-8 shows up as backslash escapes instead of failing. When the user's filters turn
// warnings into errors, warn() raises and the exception leaves this function.
void warnUser(const std::string& text) {
    PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()),
                                             "backslashreplace");
    if (!decoded) throw py::error_already_set();
    py::module_::import("warnings")
        .attr("warn")(py::reinterpret_steal<py::str>(decoded), py::handle(PyExc_UserWarning), 2);
}

// None gives an empty list; order and repeats are kept. The upper limit is checked before the
// narrowing cast to int.
std::vector<int> numbersArgument(const py::handle& numbers, const char* name) {
    std::vector<int> result;
    if (numbers.is_none()) return result;
    const auto refuse = [&] {
        return ArgumentError(name, "expected numbers of at least 1, got " + shown(numbers));
    };
    if (!py::isinstance<py::iterable>(numbers) || py::isinstance<py::str>(numbers)) throw refuse();
    for (const py::handle item : numbers) {
        const auto number = wholeNumber(item);
        if (!number || *number < 1 || *number > std::numeric_limits<int>::max()) throw refuse();
        result.push_back(static_cast<int>(*number));
    }
    return result;
}

} // namespace lrp::python
