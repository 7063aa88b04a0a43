/*
 * Turns C++ exceptions that leave a bound function into Python exceptions. bindErrors creates the
 * Python classes from one table and then registers translate, which pybind11 calls with the
 * exception in flight. translate sorts out what must stay a Python error, unwraps a FileFailure
 * into its cause and path, and hands the rest to raise, which sets the Python error under the
 * class classNameOf picks. The names that function returns are looked up on the module, so they
 * and the table's names have to change together.
 */
#include "python/python_errors.hpp"

#include "model/failure_report.hpp"
#include "python/arguments.hpp"

namespace py = pybind11;

namespace lrp::python {
namespace {

struct ErrorClass {
    const char* name;
    const char* base;  // an lrpcity class declared above, or nullptr for Error itself
    // Lets a script catch the failure with a plain `except ValueError` or `except OSError` as
    // well. The pointer is borrowed from the interpreter.
    PyObject* builtin; // a second base the class also is, or nullptr
    const char* doc;
};

// Most derived first is not needed here: each class names its bases.
const ErrorClass kErrorClasses[] = {
    {"Error", nullptr, nullptr, "Any failure lrpcity reports; the text is what the user is shown."},
    {"InputOutputError", "Error", PyExc_OSError, "A file that cannot be opened, read or written."},
    {"NumberFormatError", "Error", PyExc_ValueError, "Text found where a number was expected."},
    {"RangeError", "Error", PyExc_ValueError,
     "A value outside the range its table or type allows."},
    {"DepotLimitError", "RangeError", nullptr,
     "More depots would be needed than an instance may have (50)."},
    {"IntegerOverflowError", "Error", PyExc_ArithmeticError,
     "An integer result that does not fit its type."},
    {"ArgumentError", "Error", PyExc_ValueError,
     "An argument that cannot be used; the text names it and says what was expected."},
    {"FatalError", "Error", nullptr, "The street graph is not strongly connected."},
    {"InstanceBodyError", "Error", PyExc_ValueError,
     "An instance file whose body is not the instance its seed rebuilds with the sliders "
     "given. Attributes: path, line (from 1), expected and found (None past the end)."},
    {"SolveError", "Error", nullptr,
     "The search found no feasible plan, or the checker refused the plan found."},
    {"ThreadError", "Error", PyExc_RuntimeError,
     "render() called from a thread other than the main one: Qt draws on one thread only."},
};

// Looks the class up at each failure, so no Python reference sits in a C++ static. The caller must
// hold the GIL.
py::object errorClass(const char* name) {
    return py::module_::import("lrpcity._lrpcity").attr(name);
}

// The first matching cast wins, so a class must be tested before any class it derives from, or its
// failures would carry the base's name. A type that matches none, such as std::system_error, is
// reported as plain Error.
const char* classNameOf(const std::exception& failure) {
    if (dynamic_cast<const InstanceBodyError*>(&failure)) return "InstanceBodyError";
    if (dynamic_cast<const DepotLimitError*>(&failure)) return "DepotLimitError";
    if (dynamic_cast<const RangeError*>(&failure)) return "RangeError";
    if (dynamic_cast<const OverflowError*>(&failure)) return "IntegerOverflowError";
    if (dynamic_cast<const InputOutputError*>(&failure)) return "InputOutputError";
    if (dynamic_cast<const NumberFormatError*>(&failure)) return "NumberFormatError";
    if (dynamic_cast<const ArgumentError*>(&failure)) return "ArgumentError";
    if (dynamic_cast<const FatalError*>(&failure)) return "FatalError";
    if (dynamic_cast<const SolveFailure*>(&failure)) return "SolveError";
    if (dynamic_cast<const ThreadFailure*>(&failure)) return "ThreadError";
    return "Error";
}

void raiseBodyError(const InstanceBodyError& error, const std::string& path) {
    const BodyDifference& difference = error.difference();
    const std::string text =
        naming(path, error.what()) +
        "; the file was probably made with other sliders: pass them as sliders=[...] "
        "(or body_check=False)";
    // Built as an instance here, not left to Python to make from a text, because the attributes
    // must be attached before it is raised.
    py::object cls = errorClass("InstanceBodyError");
    py::object raised = cls(systemText(text));
    raised.attr("path") = path.empty() ? py::none() : py::object(systemText(path));
    raised.attr("line") = difference.line;
    raised.attr("expected") =
        difference.expected ? py::object(systemText(*difference.expected)) : py::none();
    raised.attr("found") =
        difference.found ? py::object(systemText(*difference.found)) : py::none();
    PyErr_SetObject(cls.ptr(), raised.ptr());
}

// Sets the Python error for a failure: the system's errors as their classes,
// any other (a thread that cannot start, a value pybind11 cannot convert) as
// lrpcity.Error, so that a caller catching lrpcity.Error misses none.
void raise(const std::exception& failure, const std::string& path) {
    if (const auto* body = dynamic_cast<const InstanceBodyError*>(&failure)) {
        raiseBodyError(*body, path);
        return;
    }
    // The command line's English text: the file (and line) first when known.
    // A path's bytes that are not UTF-8 come back escaped, as os.fsdecode does.
    const py::str text = systemText(placedEnglishText(failure, path));
    PyErr_SetObject(errorClass(classNameOf(failure)).ptr(), text.ptr());
}

// A bare `throw;` passes the exception on to the next translator, in the end pybind11's own.
// cast_error derives from builtin_exception, so its handler has to stand first, or failed
// conversions would not become lrpcity.Error.
void translate(std::exception_ptr thrown) {
    try {
        if (thrown) std::rethrow_exception(thrown);
    } catch (const py::error_already_set&) {
        throw; // a Python exception on its way (KeyboardInterrupt...)
    } catch (const py::cast_error& failure) {
        raise(failure, {});
    } catch (const py::builtin_exception&) {
        throw; // pybind11's own Python exceptions (StopIteration...)
    } catch (const std::bad_alloc&) {
        throw; // MemoryError
    } catch (const FileFailure& failure) {
        // Handlers of the outer try do not see what is thrown inside one of them, so the cause
        // needs a try of its own.
        try {
            std::rethrow_exception(failure.cause);
        } catch (const std::exception& cause) {
            raise(cause, failure.path);
        }
    } catch (const std::exception& failure) {
        raise(failure, {});
    }
}

} // namespace

std::string naming(const std::string& path, const std::string& message) {
    if (path.empty() || message.find(path) != std::string::npos) return message;
    return path + ": " + message;
}

void bindErrors(py::module_& module) {
    // Table order matters: a base is fetched from the module by name, so it must have been added
    // by an earlier round.
    for (const ErrorClass& c : kErrorClasses) {
        py::object base = c.base ? py::object(module.attr(c.base))
                                 : py::reinterpret_borrow<py::object>(PyExc_Exception);
        py::object bases =
            c.builtin ? py::object(py::make_tuple(base, py::handle(c.builtin))) : base;
        const std::string qualified = std::string("lrpcity.") + c.name;
        PyObject* created =
            PyErr_NewExceptionWithDoc(qualified.c_str(), c.doc, bases.ptr(), nullptr);
        // A null result means Python has already set an error; error_already_set picks that one
        // up.
        if (!created) throw py::error_already_set();
        module.add_object(c.name, py::reinterpret_steal<py::object>(created));
    }
    py::register_exception_translator(translate);
}

} // namespace lrp::python
