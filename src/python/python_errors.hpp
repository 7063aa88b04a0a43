#pragma once
// The system's errors as Python exceptions: one class per error type, each
// carrying the text the command line prints for it.
#include "model/errors.hpp"

#include <pybind11/pybind11.h>

#include <exception>
#include <string>
#include <utility>

namespace lrp::python {

// Declares lrpcity.Error and its subclasses, and translates the system's
// C++ errors into them wherever a bound function throws.
void bindErrors(pybind11::module_& module);

// The search found no feasible plan, or the checker refused the one found.
class SolveFailure : public Error {
public:
    using Error::Error;
};

// render() called from a thread other than the main one.
class ThreadFailure : public Error {
public:
    using Error::Error;
};

// A failure met while working on one file: raised as the class of `cause`,
// its text led by the file's path, as the command line names the file.
struct FileFailure : std::exception {
    FileFailure(std::string path, std::exception_ptr cause)
        : path(std::move(path)), cause(std::move(cause)) {}
    const char* what() const noexcept override { return "failure on a file"; }
    std::string path;
    std::exception_ptr cause;
};

// Runs `work`, naming `path` in any of the system's errors it throws.
template <typename Work> auto namingFile(const std::string& path, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const std::runtime_error&) {
        throw FileFailure(path, std::current_exception());
    }
}

// `path: message`, unless the message names the path already.
std::string naming(const std::string& path, const std::string& message);

} // namespace lrp::python
