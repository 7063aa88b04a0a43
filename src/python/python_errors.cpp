#include "python/python_errors.hpp"

#include "model/failure_report.hpp"

namespace py = pybind11;

namespace lrp::python {
namespace {

struct ErrorClass {
    const char* name;
    const char* base;  // an lrpcity class declared above, or nullptr for Error itself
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
};

py::object errorClass(const char* name) {
    return py::module_::import("lrpcity._lrpcity").attr(name);
}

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
    return "Error";
}

void raiseBodyError(const InstanceBodyError& error, const std::string& path) {
    const BodyDifference& difference = error.difference();
    const std::string text =
        naming(path, error.what()) +
        "; the file was probably made with other sliders: pass them as sliders=[...] "
        "(or body_check=False)";
    py::object cls = errorClass("InstanceBodyError");
    py::object raised = cls(text);
    raised.attr("path") = path.empty() ? py::none() : py::object(py::str(path));
    raised.attr("line") = difference.line;
    raised.attr("expected") =
        difference.expected ? py::object(py::str(*difference.expected)) : py::none();
    raised.attr("found") = difference.found ? py::object(py::str(*difference.found)) : py::none();
    PyErr_SetObject(cls.ptr(), raised.ptr());
}

// Sets the Python error for one of the system's errors; false for any other
// exception, which pybind11 then translates itself.
bool raise(const std::exception& failure, const std::string& path) {
    if (const auto* body = dynamic_cast<const InstanceBodyError*>(&failure)) {
        raiseBodyError(*body, path);
        return true;
    }
    if (!dynamic_cast<const Error*>(&failure)) return false;
    // The command line's English text: the file (and line) first when known.
    const std::string text = placedEnglishText(failure, path);
    PyErr_SetString(errorClass(classNameOf(failure)).ptr(), text.c_str());
    return true;
}

void translate(std::exception_ptr thrown) {
    try {
        if (thrown) std::rethrow_exception(thrown);
    } catch (const FileFailure& failure) {
        try {
            std::rethrow_exception(failure.cause);
        } catch (const std::exception& cause) {
            if (!raise(cause, failure.path)) throw;
        }
    } catch (const std::exception& failure) {
        if (!raise(failure, {})) throw;
    }
}

} // namespace

std::string naming(const std::string& path, const std::string& message) {
    if (path.empty() || message.find(path) != std::string::npos) return message;
    return path + ": " + message;
}

void bindErrors(py::module_& module) {
    for (const ErrorClass& c : kErrorClasses) {
        py::object base = c.base ? py::object(module.attr(c.base))
                                 : py::reinterpret_borrow<py::object>(PyExc_Exception);
        py::object bases =
            c.builtin ? py::object(py::make_tuple(base, py::handle(c.builtin))) : base;
        const std::string qualified = std::string("lrpcity.") + c.name;
        PyObject* created =
            PyErr_NewExceptionWithDoc(qualified.c_str(), c.doc, bases.ptr(), nullptr);
        if (!created) throw py::error_already_set();
        module.add_object(c.name, py::reinterpret_steal<py::object>(created));
    }
    py::register_exception_translator(translate);
}

} // namespace lrp::python
