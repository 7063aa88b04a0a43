#pragma once
// Python arguments checked and converted the way the command line checks its
// options: a bad one raises ArgumentError naming it.
#include "model/generation_parameters.hpp"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lrp::python {

// Any Python integer; refused unless it fits a signed 32-bit integer.
int32_t seedArgument(const pybind11::handle& seed, const char* name = "seed");

// None: every slider at 10. Otherwise eight integers from 0 to 20.
SliderPositions slidersArgument(const pybind11::handle& sliders);

// A str, bytes or os.PathLike, as the bytes Python's open() would pass to the
// system (os.fsencode: a name os.listdir gave back with escaped bytes names
// the same file). A NUL in it is refused, as open() refuses it, rather than
// cutting the name short.
std::string pathArgument(const pybind11::handle& path, const char* name);

// Whether `value` is a path as open() takes one (str, bytes, os.PathLike).
bool isPathArgument(const pybind11::handle& value);

// None: empty. Otherwise integers of at least 1.
std::vector<int> numbersArgument(const pybind11::handle& numbers, const char* name);

// The value of a Python int (bool excluded) that fits a long long; nothing
// for anything else, however large.
std::optional<long long> wholeNumber(const pybind11::handle& value);

// The value of a Python int or float (bool excluded) as a double; nothing for
// anything else, or for an int beyond the doubles (10**400).
std::optional<double> realNumber(const pybind11::handle& value);

// An argument's text in a message: its repr, cut short; an int too long for
// repr (10**5000) is told by its size.
std::string shown(const pybind11::handle& value);

// Text from the system (a path, a file's line) as a Python str: bytes that are
// not UTF-8 escaped as os.fsdecode escapes them, so the str names the file.
pybind11::str systemText(const std::string& text);

// A UserWarning of `text`, shown at the caller of the module's function.
// Bytes of no UTF-8 character (a file name's) are written as \xNN: a
// warning travels where text must be UTF-8 (pytest's workers, logs).
void warnUser(const std::string& text);

} // namespace lrp::python
