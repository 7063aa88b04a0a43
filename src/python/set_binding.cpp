/*
 * Lists, solves and evaluates sets of instances for Python and reads result tables back. The entry
 * points turn their Python arguments into plain C++ values while they hold the GIL, let the
 * experiment library work without it, and build Python objects from the answer once it is held
 * again. Solving and evaluating run on a second thread through runStoppable, so that the calling
 * thread stays able to notice signals. Those two calls and the reader return a SetResults, whose
 * rows, columns and CSV text are derived from the stored results at each access.
 */
#include "python/set_binding.hpp"

#include "experiment/result_table.hpp"
#include "experiment/results_file.hpp"
#include "experiment/set_evaluate.hpp"
#include "experiment/set_listing.hpp"
#include "experiment/set_solve.hpp"
#include "files/instance_loader.hpp"
#include "model/errors.hpp"
#include "program_version.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/solve_binding.hpp"

#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <thread>

namespace py = pybind11;

namespace lrp::python {
namespace {

using experiment::ResultsKind;

// solveSet and evaluateSet put this text in their requests, its prefix marking a run that was
// started from Python.
std::string pythonProgramVersion() {
    return std::string("lrpcity (Python) ") + programVersionText();
}

// A set's results as Python holds them, with the tally of the run that made
// them (none for results read from a file).
struct SetResults {
    // Its kind selects the columns by which the rows, the CSV text and the data frame are laid
    // out.
    experiment::Results results;
    std::string folder; // where results.csv and results.json are
    // A Python object, so a SetResults may be made, copied or destroyed only while the GIL is
    // held.
    py::dict tally;
    std::string path; // the file read or written (results.json), or none
};

// The range is checked before the cast, so narrowing to int loses nothing: 1 and 256 pass, 0 and
// 257 raise an ArgumentError naming "jobs".
int jobsArgument(const py::handle& value) {
    const auto jobs = wholeNumber(value);
    if (!jobs || *jobs < 1 || *jobs > 256)
        throw ArgumentError("jobs", "expected a number of jobs from 1 to 256, got " + shown(value));
    return static_cast<int>(*jobs);
}

// Only a real bool passes. Judging by truth value instead would take the string "False" as true
// and None as false without a word to the caller.
bool flagArgument(const py::handle& value, const char* name) {
    if (!py::isinstance<py::bool_>(value))
        throw ArgumentError(name, "expected True or False, got " + shown(value));
    return value.cast<bool>();
}

// The value keeps its own type in Python, so a bool cell arrives as True and not as 1. A cell that
// holds none of the four types becomes None.
py::object cellValue(const experiment::Cell& cell) {
    if (std::holds_alternative<bool>(cell)) return py::bool_(std::get<bool>(cell));
    if (std::holds_alternative<int64_t>(cell)) return py::int_(std::get<int64_t>(cell));
    if (std::holds_alternative<double>(cell)) return py::float_(std::get<double>(cell));
    if (std::holds_alternative<std::string>(cell)) return systemText(std::get<std::string>(cell));
    return py::none();
}

// Keeps the order of columnsOf, the same list rowDicts takes its keys from, so names and dict keys
// agree.
py::list columnNames(ResultsKind kind) {
    py::list names;
    for (const experiment::Column& column : experiment::columnsOf(kind))
        names.append(column.name);
    return names;
}

// Column k is paired with cell k, so a row's cells must follow the order of columnsOf and be no
// fewer than the columns. The list and its dicts are new at each call: a script that changes them
// leaves the stored results as they are.
py::list rowDicts(const experiment::Results& results) {
    const auto& columns = experiment::columnsOf(results.kind);
    py::list rows;
    for (const experiment::ResultRow& row : results.rows) {
        // A new dict for each row; one shared dict would make every entry of the list show the
        // last row.
        py::dict values;
        for (std::size_t k = 0; k < columns.size(); ++k)
            values[columns[k].name] = cellValue(row.cells()[k]);
        rows.append(values);
    }
    return rows;
}

// The table as pandas reads results.csv: the CSV text itself, so the column
// types are those `pandas.read_csv("results.csv")` gives.
py::object dataFrame(const SetResults& r) {
    // Imported here and not when the module loads, so pandas is needed only by callers of
    // to_dataframe(); without it they get Python's ImportError.
    const py::module_ pandas = py::module_::import("pandas");
    // StringIO makes the text look like an open file, since read_csv would take a plain string as
    // a path.
    const std::string csv = experiment::formatRowsCsv(r.results.kind, r.results.rows);
    return pandas.attr("read_csv")(py::module_::import("io").attr("StringIO")(systemText(csv)));
}

// Runs `work` on a thread of its own while this one, holding Python's signals,
// waits: Ctrl-C sets the stop flag, the run ends as the command line's does on
// a signal (finished plans kept), and KeyboardInterrupt is raised after.
template <typename Result, typename Work> Result runStoppable(std::atomic<bool>& stop, Work work) {
    // Receives the work's result or its exception, and is declared outside the block below so that
    // it outlives the released lock.
    std::future<Result> running;
    {
        py::gil_scoped_release unlocked;
        // launch::async forces a real thread. A deferred task would start only at get(), so
        // wait_for would never report ready and the loop would not end. The work runs without the
        // GIL and must touch no Python object.
        running = std::async(std::launch::async, std::move(work));
    }
    bool interrupted = false;
    for (;;) {
        std::future_status status;
        {
            // The lock is given up during each wait so that other Python threads can run; the 100
            // ms limit bounds how long a signal goes unnoticed.
            py::gil_scoped_release unlocked;
            status = running.wait_for(std::chrono::milliseconds(100));
        }
        // Tested before the signals, so a run that has just finished is handed back even if Ctrl-C
        // came in the last wait.
        if (status == std::future_status::ready) break;
        // Needs the GIL, which is held again here. It runs the pending Python signal handlers and
        // is nonzero only if one of them raised; a handler that returns normally lets the run go
        // on.
        if (!interrupted && PyErr_CheckSignals() != 0) {
            interrupted = true;
            // This only asks for an end: the wait below has no limit and lasts until the work
            // itself returns.
            stop.store(true);
            // The error stays set until the run has ended.
            PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
            // Takes the error out of the interpreter and hands its references to these pointers;
            // PyErr_Restore gives them back.
            PyErr_Fetch(&type, &value, &trace);
            {
                py::gil_scoped_release unlocked;
                // The work refers to the request in the caller's frame, so its thread must be done
                // before the exception unwinds that frame. The result, or an exception of the work
                // itself, is not fetched: the interrupt wins.
                running.wait();
            }
            // error_already_set picks up the error that is current when it is constructed, so the
            // error has to be restored first.
            PyErr_Restore(type, value, trace);
            throw py::error_already_set();
        }
    }
    py::gil_scoped_release unlocked;
    // get() throws here whatever the work threw, and the GIL is taken back as the stack unwinds.
    // The result is moved out while the lock is still released, so Result must hold no Python
    // objects.
    return running.get();
}

py::list listSet(const py::object& folderArg, const py::object& slidersArg) {
    const std::string folder = pathArgument(folderArg, "folder");
    const SliderPositions sliders = slidersArgument(slidersArg);
    experiment::SetListing listing;
    {
        py::gil_scoped_release unlocked;
        // slidersArgument yields positions for None as well, so whether the caller gave any is
        // passed on separately.
        listing = experiment::listSet(folder, sliders, !slidersArg.is_none());
    }
    py::list entries;
    for (const experiment::SetEntry& entry : listing.entries) {
        py::dict row;
        row["file"] = systemText(entry.file);
        row["path"] = systemText(entry.path);
        row["sliders"] = py::tuple(py::cast(entry.sliders));
        // Seed and hash exist only for entries that carry listed data. The casts to py::object
        // give both branches of the conditional one type.
        row["seed"] = entry.listed ? py::object(py::int_(entry.listed->seed)) : py::none();
        row["sha256"] = entry.listed ? py::object(py::str(entry.listed->sha256)) : py::none();
        entries.append(row);
    }
    return entries;
}

// The arguments are all checked before the thread starts, so a bad one raises with nothing solved.
// From then on the request is only read on this side.
SetResults solveSet(const py::object& setArg, const py::object& outputArg,
                    const SolveArguments& solveArgs, const py::object& jobs, const py::object& redo,
                    const py::object& sliders, const py::object& bodyCheck) {
    experiment::SetSolveRequest request;
    request.setFolder = pathArgument(setArg, "folder");
    request.outputFolder = pathArgument(outputArg, "output");
    request.sliders = slidersArgument(sliders);
    request.slidersGiven = !sliders.is_none();
    request.bodyCheck = flagArgument(bodyCheck, "body_check") ? BodyCheck::Refuse : BodyCheck::Skip;
    request.settings = runSettingsOf(solveArgs);
    request.jobs = jobsArgument(jobs);
    request.redo = flagArgument(redo, "redo");
    request.programVersion = pythonProgramVersion();
    request.commandLine = "lrpcity.solve_set()";
    std::atomic<bool> stop{false};
    // Through this pointer an interrupt seen by runStoppable reaches the run. It points into this
    // frame, which runStoppable does not leave before the thread has ended.
    request.stop = &stop;
    const experiment::SetSolveResult result = runStoppable<experiment::SetSolveResult>(
        stop, [&request] { return experiment::solveSet(request); });
    // Python objects may be made again here, since runStoppable has returned with the GIL held.
    py::dict tally;
    tally["solved"] = result.solved;
    tally["kept"] = result.kept;
    tally["failed"] = result.failed;
    tally["sliders_overridden"] = result.slidersOverridden;
    tally["seconds"] = result.seconds;
    return SetResults{result.results, request.outputFolder, tally,
                      experiment::resultsFileOf(request.outputFolder)};
}

// Follows the steps of solveSet, but its request has no output folder. Folder and path stay empty
// in what it returns, so Python sees the path as None.
SetResults evaluateSet(const py::object& setArg, const py::object& solutionsArg,
                       const py::object& jobs, const py::object& sliders,
                       const py::object& bodyCheck) {
    experiment::SetEvaluateRequest request;
    request.setFolder = pathArgument(setArg, "folder");
    request.solutionsFolder = pathArgument(solutionsArg, "solutions");
    request.sliders = slidersArgument(sliders);
    request.slidersGiven = !sliders.is_none();
    request.bodyCheck = flagArgument(bodyCheck, "body_check") ? BodyCheck::Refuse : BodyCheck::Skip;
    request.jobs = jobsArgument(jobs);
    request.programVersion = pythonProgramVersion();
    request.commandLine = "lrpcity.evaluate_set()";
    std::atomic<bool> stop{false};
    // Not const, so that the rows can be moved out in the return below; the tally and the warnings
    // have to be copied from it before that.
    experiment::SetEvaluateResult result = runStoppable<experiment::SetEvaluateResult>(
        stop, [&request] { return experiment::evaluateSet(request); });
    py::dict tally;
    tally["feasible"] = result.feasible;
    tally["infeasible"] = result.infeasible;
    tally["unreadable"] = result.unreadable;
    tally["missing"] = result.missing;
    tally["failed_instances"] = result.failedInstances;
    tally["sliders_overridden"] = result.slidersOverridden;
    py::list warnings;
    for (const std::string& line : result.warnings)
        warnings.append(systemText(line));
    tally["warnings"] = warnings;
    return SetResults{std::move(result.results), {}, tally, {}};
}

// There is no run to count here, so the tally is an empty dict and not one of zeros.
SetResults readResults(const py::object& pathArg) {
    const std::string path = pathArgument(pathArg, "path");
    experiment::Results results;
    {
        py::gil_scoped_release unlocked;
        results = experiment::readResults(path);
    }
    return SetResults{std::move(results), {}, py::dict(), experiment::resultsFileOf(path)};
}

} // namespace

// Results has no constructor for Python, so scripts get one only from the functions that return
// it, and its properties are read-only.
void bindSets(py::module_& m) {
    py::class_<SetResults>(m, "Results",
                           R"(A set's results: one row per instance, in the set's order.

kind is "solve" or "evaluate"; columns are results.csv's; rows are dicts
of the columns' values (None where a figure does not apply); to_dataframe()
is the table as pandas.read_csv reads results.csv. tally counts the run's
outcomes (solved, kept, failed... or feasible, infeasible, missing...).)")
        .def_property_readonly(
            "kind", [](const SetResults& r) { return experiment::kindName(r.results.kind); })
        .def_property_readonly("columns",
                               [](const SetResults& r) { return columnNames(r.results.kind); })
        .def_property_readonly("rows", [](const SetResults& r) { return rowDicts(r.results); })
        .def_property_readonly("tally", [](const SetResults& r) { return r.tally; })
        .def_property_readonly(
            "path",
            [](const SetResults& r) {
                return r.path.empty() ? py::object(py::none()) : py::object(systemText(r.path));
            },
            "The results file read (or results.json written), or None.")
        .def("to_dataframe", &dataFrame, py::call_guard<CNumbers>(),
             "The rows as a pandas.DataFrame, typed as pandas.read_csv types results.csv.")
        .def(
            "to_csv",
            [](const SetResults& r) {
                return systemText(experiment::formatRowsCsv(r.results.kind, r.results.rows));
            },
            py::call_guard<CNumbers>(), "The text of results.csv.")
        .def("__len__", [](const SetResults& r) { return r.results.rows.size(); })
        .def("__repr__", [](const SetResults& r) {
            return std::string("<lrpcity.Results ") + experiment::kindName(r.results.kind) + ", " +
                   std::to_string(r.results.rows.size()) + " instances>";
        });

    m.def("list_set", &listSet, py::call_guard<CNumbers>(), py::arg("folder"),
          py::arg("sliders") = py::none(),
          R"(The instances of a set folder, in the order results list them: the files its
manifest.json lists, each with its seed, sliders and SHA-256; in a folder
without a manifest, every .dat file (seed and sha256 None) with `sliders`.
Each is a dict: file, path, sliders, seed, sha256.)");
    m.def(
        "solve_set",
        [](const py::object& folder, const py::object& output, const py::object& timeLimit,
           const py::object& cpuTimeLimit, const py::object& iterations, const py::object& seed,
           const py::object& depots, const py::object& params, const py::object& jobs,
           const py::object& redo, const py::object& sliders, const py::object& bodyCheck) {
            // The braces fill SolveArguments by position, so this order must match its fields. The
            // six are all py::object, and two swapped ones would still compile.
            return solveSet(folder, output,
                            {timeLimit, cpuTimeLimit, iterations, seed, depots, params}, jobs, redo,
                            sliders, bodyCheck);
        },
        py::call_guard<CNumbers>(), py::arg("folder"), py::arg("output"), py::kw_only(),
        py::arg("time_limit") = py::none(), py::arg("cpu_time_limit") = py::none(),
        py::arg("iterations") = py::none(), py::arg("seed") = 1, py::arg("depots") = py::none(),
        py::arg("params") = py::none(), py::arg("jobs") = 1, py::arg("redo") = false,
        py::arg("sliders") = py::none(), py::arg("body_check") = true,
        R"(Solves every instance of a set folder, `jobs` at a time, as `lrpcity-cli solve
FOLDER -o OUTPUT` does: each plan as route text and JSON with its run record
in `output`, then results.csv and results.json, the same files. The solver's
settings are solve()'s. A run stopped (Ctrl-C) keeps the plans finished and
raises KeyboardInterrupt; the same call goes on from there. Returns Results.)");
    // What follows kw_only must be named: evaluate_set(a, b, 4) is a TypeError, evaluate_set(a, b,
    // jobs=4) is accepted.
    m.def("evaluate_set", &evaluateSet, py::call_guard<CNumbers>(), py::arg("folder"),
          py::arg("solutions"), py::kw_only(), py::arg("jobs") = 1, py::arg("sliders") = py::none(),
          py::arg("body_check") = true,
          R"(Scores a folder of solutions (any solver's: <stem>.txt or <stem>.json per
instance) against a set, `jobs` at a time, as `lrpcity-cli evaluate FOLDER
SOLUTIONS` does. Returns Results; writes nothing.)");
    m.def("read_results", &readResults, py::call_guard<CNumbers>(), py::arg("path"),
          R"(Reads results.json or results.csv (or the folder holding results.json), or the
CSV of `evaluate --csv`, with the checks of `lrpcity-cli results table`: the one
reader of results, which lrpcity.plots reads through too.)");
}

} // namespace lrp::python
