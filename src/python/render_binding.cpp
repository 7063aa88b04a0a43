/*
 * Draws an instance to a picture file for Python, in one of three ways: a paper figure, the
 * window's picture or an interactive HTML page. render is the entry: it checks the thread and the
 * path's extension, sends HTML to renderHtml, and otherwise settles the look, refuses options that
 * do not fit it, and reads the sector and solution files. Only then is a city's store rebuilt and
 * Qt started, so a bad argument is refused before the costly work. Paper and HTML share
 * checkedSolution and mapOf; the window's look reads its routes into tables of its own through
 * windowRoutes.
 */
#include "python/render_binding.hpp"

#include "evaluate/drawing_warnings.hpp"
#include "evaluate/solution_check.hpp"
#include "evaluate/solution_reading.hpp"
#include "files/overlay_files.hpp"
#include "model/errors.hpp"
#include "picture/headless_gui.hpp"
#include "picture/picture_files.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/instance_binding.hpp"
#include "python/python_errors.hpp"
#include "python/solution_binding.hpp"
#include "render/view_state.hpp"

#include <clocale>
#include <memory>
#include <optional>

namespace py = pybind11;

namespace lrp::python {
namespace {

// The limit itself is allowed. The refusals in windowView and the docstring of render spell the
// number out, so they must change with it.
constexpr float kMostZoom = 10;

// The arguments as Python gave them, with None for an option left out. bindRender fills the fields
// by position and they all have one type, so a changed order here would still compile and silently
// swap options.
struct RenderArguments {
    py::object solution, path, sectors, style, widthCm, dpi, labels, title, data, zoom, nodeRadius;
};

// The options of one look given with the other are refused, as on the
// command line.
void refuseOtherLook(const RenderArguments& args, bool paper) {
    // An option counts as given unless it is None, so data=False is refused with style="paper"
    // just as data=True is.
    const std::pair<const char*, const py::object*> paperOnly[] = {{"width_cm", &args.widthCm},
                                                                   {"dpi", &args.dpi},
                                                                   {"labels", &args.labels},
                                                                   {"title", &args.title}};
    const std::pair<const char*, const py::object*> windowOnly[] = {
        {"data", &args.data}, {"zoom", &args.zoom}, {"node_radius", &args.nodeRadius}};
    if (paper) {
        for (const auto& [name, value] : windowOnly)
            if (!value->is_none())
                throw ArgumentError(name, "belongs to the window's look, not style=\"paper\"");
    } else {
        for (const auto& [name, value] : paperOnly)
            if (!value->is_none()) throw ArgumentError(name, "belongs to style=\"paper\"");
    }
}

// An option left at None keeps the default FigureOptions gives it. A value that is no number is
// read as 0, which lies below both ranges, so it meets the same refusal as a number out of range.
figure::FigureOptions figureOptions(const RenderArguments& args) {
    figure::FigureOptions options;
    if (!args.widthCm.is_none()) {
        const double width = realNumber(args.widthCm).value_or(0.0);
        // Written so that NaN fails too.
        if (!(width >= figure::kLeastWidthCm && width <= figure::kMostWidthCm))
            throw ArgumentError("width_cm",
                                "expected centimetres from 3 to 100, got " + shown(args.widthCm));
        options.widthCm = width;
    }
    if (!args.dpi.is_none()) {
        const long long dpi = wholeNumber(args.dpi).value_or(0);
        if (dpi < figure::kLeastDpi || dpi > figure::kMostDpi)
            throw ArgumentError("dpi",
                                "expected dots per inch from 36 to 1200, got " + shown(args.dpi));
        options.dpi = static_cast<int>(dpi);
    }
    if (!args.labels.is_none()) {
        // A value that is not a string and a string that names no choice both end as nullopt, so
        // one refusal covers the two.
        const auto labels = py::isinstance<py::str>(args.labels)
                                ? figure::nodeLabelsNamed(args.labels.cast<std::string>())
                                : std::nullopt;
        if (!labels)
            throw ArgumentError("labels", "expected \"none\", \"depots\" or \"all\", got " +
                                              shown(args.labels));
        options.labels = *labels;
    }
    if (!args.title.is_none()) {
        if (!py::isinstance<py::str>(args.title))
            throw ArgumentError("title", "expected text, got " + shown(args.title));
        options.title = args.title.cast<std::string>();
    }
    return options;
}

WindowPictureView windowView(const RenderArguments& args) {
    WindowPictureView view;
    if (!args.data.is_none()) {
        if (!py::isinstance<py::bool_>(args.data))
            throw ArgumentError("data", "expected True or False, got " + shown(args.data));
        view.showData = args.data.cast<bool>();
    }
    if (!args.zoom.is_none()) {
        // The zoom field's text: 1.5 and "1,5" both work. Its range is the
        // command line's --zoom, and so is the refusal.
        const bool text = py::isinstance<py::str>(args.zoom);
        // Only tells whether a number was given; the value used comes from the text below. An
        // object that is neither string nor number is refused here, before its str() could be
        // taken for a zoom.
        const std::optional<double> number = realNumber(args.zoom);
        if (!text && !number)
            throw ArgumentError("zoom", "expected a number above 0 and at most 10 (\"1,5\" or "
                                        "\"1.5\"), got " +
                                            shown(args.zoom));
        view.zoomText = py::str(args.zoom).cast<std::string>();
        // Stays 0 when the text does not parse, so the range test below refuses it and the
        // swallowed NumberFormatError is not lost. For example, "1,5" gives 1.5 and passes, 12 is
        // above 10 and is refused, and "abc" leaves 0 and is refused.
        float zoom = 0;
        try {
            zoom = parseZoomText(view.zoomText);
        } catch (const NumberFormatError&) {
        }
        if (!(zoom > 0 && zoom <= kMostZoom))
            throw ArgumentError("zoom", "expected a number above 0 and at most 10 (\"1,5\" or "
                                        "\"1.5\"), got " +
                                            shown(args.zoom));
    }
    if (!args.nodeRadius.is_none()) {
        const long long radius = wholeNumber(args.nodeRadius).value_or(0);
        // 65535 is the largest uint16_t, so the cast below cannot wrap; 65536 would turn into 0. A
        // value that is no whole number arrives as 0 and is refused as well.
        if (radius < 1 || radius > 65535)
            throw ArgumentError("node_radius",
                                "expected pixels from 1 to 65535, got " + shown(args.nodeRadius));
        view.nodeRadius = static_cast<uint16_t>(radius);
    }
    return view;
}

// Routes through nodes the instance lacks, or along legs no arc runs, are
// still drawn, but never silently: one Python warning each.
void warnAboutRoutes(const problem::Problem& problem, const problem::Solution& routes) {
    for (const std::string& line : evaluate::drawingWarnings(problem, routes))
        warnUser(line);
}

// The routes as `evaluate` reads and judges them.
evaluate::CheckedSolution checkedSolution(const Instance& instance, const py::object& solution) {
    // A path is read by the evaluator's own reader, and its failures name the file; anything else
    // must convert to routes. Both branches warn about the routes before judging them, and must do
    // so before the routes are moved into the result.
    const problem::Problem& problem = *instance.problem;
    if (isPathArgument(solution)) {
        const std::string path = pathArgument(solution, "solution");
        evaluate::ReadSolution read =
            namingFile(path, [&] { return evaluate::readSolution(path); });
        warnAboutRoutes(problem, read.solution);
        return evaluate::checkReadSolution(problem, std::move(read));
    }
    problem::Solution routes = routesArgument(solution);
    warnAboutRoutes(problem, routes);
    problem::ShortestPaths paths(problem);
    evaluate::Evaluation evaluation = evaluate::evaluateSolution(problem, paths, routes);
    return {std::move(routes), std::move(evaluation)};
}

// Where the map's nodes stand: the city of `store`, or a benchmark file's points.
figure::FigureScene mapOf(const Instance& instance, const Store* store) {
    // The store is dereferenced for a city only. Callers pass null just when the instance is a
    // classic one, and must keep to that.
    return instance.classic ? figure::pointScene(*instance.classic) : figure::cityScene(*store);
}

// The window's look draws streets, and sectors colour street sides: a
// benchmark file has neither, and a picture of one would mislead.
void refuseCityOnly(const Instance& instance, const RenderArguments& args, bool paper) {
    if (!instance.classic) return;
    if (!paper)
        throw ArgumentError("style", instance.path + " is a classic benchmark file, which has no "
                                                     "streets to draw in the window's look; use "
                                                     "style=\"paper\" or an .html path");
    if (!args.sectors.is_none())
        throw ArgumentError("sectors", instance.path + " is a classic benchmark file, which has "
                                                       "no street sides for sectors to colour");
}

// The interactive view has one look: only its title can be chosen.
std::string renderHtml(const Instance& instance, const RenderArguments& args,
                       const std::string& path) {
    // style is not in this list: its default is "paper", not None, so a given style cannot be told
    // from an omitted one, and HTML ignores it.
    const std::pair<const char*, const py::object*> otherLooks[] = {
        {"sectors", &args.sectors},       {"width_cm", &args.widthCm}, {"dpi", &args.dpi},
        {"labels", &args.labels},         {"data", &args.data},        {"zoom", &args.zoom},
        {"node_radius", &args.nodeRadius}};
    for (const auto& [name, value] : otherLooks)
        if (!value->is_none()) throw ArgumentError(name, "does not apply to HTML");
    if (!args.title.is_none() && !py::isinstance<py::str>(args.title))
        throw ArgumentError("title", "expected text, got " + shown(args.title));
    std::optional<evaluate::CheckedSolution> checked;
    if (!args.solution.is_none()) checked = checkedSolution(instance, args.solution);
    std::unique_ptr<Store> store;
    // A benchmark file has no city to rebuild, so its store stays null and mapOf takes the file's
    // points instead.
    if (!instance.classic) store = instance.rebuiltStore();
    // A generated instance with seed 7 is named "seed 7"; one read from "data/a.dat" is named
    // "a.dat".
    const std::string name =
        instance.path.empty()
            ? "seed " + std::to_string(instance.seed)
            : py::module_::import("os.path").attr("basename")(instance.path).cast<std::string>();
    const figure::FigureScene map = mapOf(instance, store.get());
    // Holds a pointer into `checked`, null when no solution was given, so that optional must stay
    // untouched until the page is written.
    const html::ViewInput input{map, *instance.problem, checked ? &*checked : nullptr, name,
                                args.title.is_none() ? "" : args.title.cast<std::string>()};
    pictures::RenderedSize size;
    namingFile(path, [&] { pictures::writeHtmlView(input, path, size); });
    return size.text;
}

// The window's look draws route text as "Read Sol." reads it.
std::unique_ptr<SolutionTables> windowRoutes(const Instance& instance, const py::object& solution) {
    // The order of the two tests matters: pathArgument is reached only for an argument already
    // known to be a path. A Solution, a list of routes and a JSON file all meet the same refusal.
    if (!isPathArgument(solution) ||
        evaluate::isJsonSolutionPath(pathArgument(solution, "solution")))
        throw ArgumentError("solution", "the window's look draws a route text file as \"Read "
                                        "Sol.\" reads it: give its path, or use style=\"paper\"");
    const std::string path = pathArgument(solution, "solution");
    auto tables = std::make_unique<SolutionTables>();
    namingFile(path, [&] { ReadSolutionFile(*tables, path); });
    warnAboutRoutes(*instance.problem, evaluate::solutionFromTables(*tables));
    return tables;
}

// What Qt's application changes in the process while a picture is drawn,
// given back to the Python program after: the C library's locale, which Qt
// sets from the environment, and Qt's message handler, which drops the
// runtime folder notice meanwhile.
class ProgramState {
public:
    // Installing a handler returns the one before it, which is kept for the destructor. The
    // locale's name is copied into a string because the pointer setlocale returns may be
    // overwritten by a later call.
    ProgramState()
        : locale_(std::setlocale(LC_ALL, nullptr)),
          handler_(qInstallMessageHandler(pictures::dropRuntimeFolderNotice)) {}
    ~ProgramState() {
        std::setlocale(LC_ALL, locale_.c_str());
        qInstallMessageHandler(handler_);
    }
    // A copy would restore the locale and the handler a second time when it is destroyed, perhaps
    // over later changes.
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

private:
    std::string locale_;
    QtMessageHandler handler_;
};

// Qt draws on the thread that made its application, and Python's main thread
// is the only one a program can count on to be that thread every time.
void refuseOtherThreads() {
    const py::module_ threading = py::module_::import("threading");
    // Compares identity, as Python's `is` does.
    if (!threading.attr("current_thread")().is(threading.attr("main_thread")()))
        throw ThreadFailure("render: Qt draws on one thread only: call render() from the main "
                            "thread (solve() and evaluate() may run on any thread)");
}

std::string render(const Instance& instance, const RenderArguments& args) {
    // Comes first, so that a call from another thread fails before it reads or writes a file. It
    // holds for HTML pages too.
    refuseOtherThreads();
    const std::string path = pathArgument(args.path, "path");
    const auto format = pictures::pictureFormatOf(path);
    if (!format)
        throw ArgumentError("path", std::string("the picture's extension must be ") +
                                        pictures::kPictureExtensions + ", got '" + path + "'");
    if (*format == pictures::PictureFormat::Html) return renderHtml(instance, args, path);
    // str() accepts any object, so style=None becomes "None" and is refused by the test below, not
    // by a failed cast.
    const std::string style = py::str(args.style).cast<std::string>();
    if (style != "paper" && style != "window")
        throw ArgumentError("style", "expected \"paper\" or \"window\", got " + shown(args.style));
    const bool paper = style == "paper";
    refuseOtherLook(args, paper);
    refuseCityOnly(instance, args, paper);

    // Every argument checked and every file read before anything is drawn.
    std::optional<figure::FigureOptions> options;
    // Exactly one of `options` and `view` is filled, chosen by `paper`. The drawing step
    // dereferences the one that the same flag selects, so the flag must not change in between.
    std::optional<WindowPictureView> view;
    if (paper)
        options = figureOptions(args);
    else
        view = windowView(args);
    std::unique_ptr<SectorTables> sectors;
    if (!args.sectors.is_none()) {
        const std::string sectorsPath = pathArgument(args.sectors, "sectors");
        sectors = std::make_unique<SectorTables>();
        namingFile(sectorsPath, [&] { ReadSectorsFile(*sectors, sectorsPath); });
    }
    // A paper figure's routes, with the figures `evaluate` reports for them.
    std::optional<evaluate::CheckedSolution> paperPlan;
    std::unique_ptr<SolutionTables> windowTables;
    if (!args.solution.is_none()) {
        if (paper)
            paperPlan = checkedSolution(instance, args.solution);
        else
            windowTables = windowRoutes(instance, args.solution);
    }
    std::unique_ptr<Store> store;
    // Left null for a benchmark file. The window's look, which dereferences the store below,
    // cannot get here with one, since refuseCityOnly has thrown by then.
    if (!instance.classic) store = instance.rebuiltStore();

    // Must be declared before `gui`: locals are destroyed in reverse order, so the locale and the
    // message handler are given back only after Qt's application is gone.
    const ProgramState programState;
    const pictures::HeadlessGui gui;
    // A failure while drawing or writing names the picture's path; those of the input files were
    // named with their own paths above.
    return namingFile(path, [&] {
        if (paper) {
            figure::FigureScene scene = mapOf(instance, store.get());
            if (paperPlan) figure::addPlan(scene, *paperPlan);
            // Borrowed, and null when no sectors were given; `sectors` keeps the tables alive
            // until the figure is written.
            scene.sectors = sectors.get();
            return pictures::writePaperFigure(scene, *options, *format, path).text;
        }
        return pictures::writeWindowPicture(*store, sectors.get(), windowTables.get(), *view,
                                            *format, path)
            .text;
    });
}

} // namespace

// The options default to None so that one given with the wrong look can be noticed and refused.
// path has no default although solution before it has one, which Python permits because path is
// keyword-only.
void bindRender(py::module_& m) {
    m.def(
        "render",
        [](const Instance& instance, py::object solution, py::object path, py::object sectors,
           py::object style, py::object widthCm, py::object dpi, py::object labels,
           py::object title, py::object data, py::object zoom, py::object nodeRadius) {
            return render(instance, {solution, path, sectors, style, widthCm, dpi, labels, title,
                                     data, zoom, nodeRadius});
        },
        py::call_guard<CNumbers>(), py::arg("instance"), py::arg("solution") = py::none(),
        py::kw_only(), py::arg("path"), py::arg("sectors") = py::none(), py::arg("style") = "paper",
        py::arg("width_cm") = py::none(), py::arg("dpi") = py::none(),
        py::arg("labels") = py::none(), py::arg("title") = py::none(), py::arg("data") = py::none(),
        py::arg("zoom") = py::none(), py::arg("node_radius") = py::none(),
        R"(Draws `instance` with a solution's routes and a sectors file's sectors over it,
and writes the picture at `path`, as `lrpcity-cli render` does. The extension
chooses the file: .png, .jpg/.jpeg, .bmp, .svg or .pdf, or .html for the
interactive view (one self-contained page; title alone applies, sectors are
not drawn). Returns the size written ("1400 x 800" pixels, "453.5 x 310.2 pt"
for a vector figure, "89003 bytes" for a page).

style="paper" (the default) draws a figure for print: width_cm (3 to 100,
default 16), dpi (36 to 1200, default 300, for raster files), labels ("none",
"depots" or "all"), title. Its routes are those `solution` gives (a path, a
Solution or a list of routes), each with the task nodes, load and length that
evaluate() reports for it.

style="window" draws the window's picture: data (each arc's length and travel
time), zoom (above 0, at most 10, default 1), node_radius (pixels, default 20); its routes
come from a route text file, as "Read Sol." reads it.

Routes through nodes the instance lacks, or along legs no arc runs, are drawn
with a warning (UserWarning) each. Call it from the main thread: on any other,
it raises ThreadError, for Qt draws on one thread only.)");
}

} // namespace lrp::python
