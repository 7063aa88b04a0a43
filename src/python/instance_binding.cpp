/*
 * Makes instances for Python and shows them as tables. generate() rebuilds a city from a seed and
 * sliders, read() loads a city file or a classic benchmark file, and both give an Instance holding
 * its derived data behind shared pointers to constants. `classic` tells the kind: it is set for a
 * benchmark file, whose `tables` stays null, and null for a city, so code that needs a city goes
 * through cityTables(). Arguments are converted with the GIL held, the building runs without it,
 * and warnings collected meanwhile are raised afterwards. Pickling stores what remakes the
 * instance, not its tables.
 */
#include "python/instance_binding.hpp"

#include "export/formats.hpp"
#include "files/instance_file.hpp"
#include "files/instance_loader.hpp"
#include "python/arguments.hpp"
#include "python/c_numbers.hpp"
#include "python/classic_tables.hpp"
#include "python/columns.hpp"
#include "python/python_errors.hpp"
#include "sets/listed_sliders.hpp"
#include "source/instance_source.hpp"

#include <nlohmann/json.hpp>
#include <pybind11/stl.h>

namespace py = pybind11;

namespace lrp::python {
namespace {

// The store is read twice, for the export tables and for the problem, and is not kept: it goes
// with `loaded`, and rebuiltStore() makes it again when a file is to be written. Tables and
// problem are shared constants, so copying an Instance copies pointers to them. `identity` and
// `classic` stay unset; read() adds the identity.
Instance instanceOf(LoadedInstance loaded, const SliderPositions& sliders, std::string path) {
    Instance instance;
    instance.seed = loaded.seed;
    instance.sliders = sliders;
    instance.path = std::move(path);
    instance.tables = std::make_shared<const exporting::InstanceTables>(
        exporting::tablesOf(*loaded.store, loaded.seed, sliders, loaded.totals));
    instance.problem =
        std::make_shared<const problem::Problem>(problem::buildProblem(*loaded.store));
    return instance;
}

// Seed and sliders are checked before the GIL is released, since that handles Python objects. The
// empty path marks a city that came from no file: the path property then gives None.
Instance generate(const py::object& seedArg, const py::object& slidersArg) {
    const int32_t seed = seedArgument(seedArg);
    const SliderPositions sliders = slidersArgument(slidersArg);
    py::gil_scoped_release unlocked;
    return instanceOf(rebuildInstance(seed, sliders), sliders, {});
}

// The counterpart of instanceOf for a benchmark file. `tables` stays null, and seed and sliders
// carry no meaning, so cityTables() has to keep city code away. The identity is set without
// exception, because repr, pickling, == and hash dereference it for a classic instance without
// testing it first.
Instance classicInstanceOf(source::SourceInstance loaded, std::string path) {
    Instance instance;
    instance.path = std::move(path);
    instance.problem = std::make_shared<const problem::Problem>(std::move(loaded.problem));
    instance.classic = std::make_shared<const source::ClassicInstance>(std::move(*loaded.classic));
    // Uses instance.path because `path` has been moved from. The 0 and the default sliders fill
    // places for which a benchmark file has no values.
    instance.identity = experiment::identityOfFile(instance.path, 0, kDefaultSliders);
    instance.identity->classic = true;
    return instance;
}

// None: told by the file's first lines, as the command line tells it.
std::optional<source::InstanceFormat> formatArgument(const py::object& format) {
    if (format.is_none()) return std::nullopt;
    // A value that is not a str and a str that names no format end alike: `named` is empty and one
    // message covers both.
    const auto named = py::isinstance<py::str>(format)
                           ? source::formatNamed(format.cast<std::string>())
                           : std::nullopt;
    if (!named)
        throw ArgumentError("format", "expected \"city\" or \"classic\", got " + shown(format));
    return named;
}

// The one loader the command line uses: the format told by content (or
// forced), then that format's reader; a city's sliders chosen as the command
// line chooses them (sliders=; else the set's manifest.json; else all 10),
// with its warnings and note as Python warnings, so that a file reads as the
// same city through both.
Instance read(const py::object& pathArg, const py::object& slidersArg, bool bodyCheck,
              const py::object& formatArg) {
    // The arguments are converted here, under the GIL; the lambda below then works on C++ values
    // alone.
    const std::string path = pathArgument(pathArg, "path");
    const std::optional<SliderPositions> given =
        slidersArg.is_none() ? std::nullopt
                             : std::optional<SliderPositions>(slidersArgument(slidersArg));
    const std::optional<source::InstanceFormat> format = formatArgument(formatArg);
    sets::SliderChoice choice(given, "sliders=");
    // Filled while the GIL is released, raised as Python warnings once it is held again.
    std::vector<std::string> warnings;
    Instance instance;
    {
        py::gil_scoped_release unlocked;
        instance = namingFile(path, [&] {
            if (format.value_or(source::detectFormat(path)) == source::InstanceFormat::Classic) {
                // Refused rather than ignored, so that a caller cannot believe the sliders had an
                // effect. `given` is also set when the caller passes the default positions, so
                // eight tens are refused as well.
                if (given)
                    throw ArgumentError("sliders", path + " is a classic benchmark file, which "
                                                          "has no sliders; leave them out");
                // Sliders and body check concern cities; a benchmark file gets the defaults and no
                // check.
                return classicInstanceOf(
                    source::loadSource(path, {source::InstanceFormat::Classic, kDefaultSliders,
                                              BodyCheck::Skip}),
                    path);
            }
            // forFile is handed the warnings first, so the note about assumed sliders follows
            // whatever it adds.
            const SliderPositions sliders = choice.forFile(path, warnings);
            if (choice.assumedFor(path)) warnings.push_back(choice.assumedNote(path));
            // With body_check=False the rest of the file may differ from the rebuilt city; the
            // instance is still the one that seed and sliders give.
            source::SourceInstance loaded = source::loadSource(
                path, {source::InstanceFormat::City, sliders,
                       bodyCheck ? BodyCheck::Refuse : BodyCheck::Skip});
            // The seed is taken out before loaded.city is moved into instanceOf, because the
            // identity needs it afterwards.
            const int32_t seed = loaded.city.seed;
            Instance read = instanceOf(std::move(loaded.city), sliders, path);
            read.identity = experiment::identityOfFile(path, seed, sliders);
            return read;
        });
    }
    // In the order they arose. When the load throws, this is not reached and the warnings
    // collected so far are dropped.
    for (const std::string& warning : warnings)
        warnUser(warning);
    return instance;
}

// The file is written from a city rebuilt from seed and sliders, not copied from the file the
// instance was read from, which need not exist any more. A classic instance raises in
// rebuiltStore, before anything is written.
void write(const Instance& instance, const py::object& pathArg) {
    const std::string path = pathArgument(pathArg, "path");
    py::gil_scoped_release unlocked;
    const std::unique_ptr<Store> store = instance.rebuiltStore("city file to write");
    namingFile(path, [&] { WriteInstanceFile(*store, instance.seed, path); });
}

// Service times are stored in hundredths and leave as reals, 150 as 1.5. x and y keep the city's
// own axes, y growing downward, whereas graphParts negates y.
py::dict nodeColumns(const exporting::InstanceTables& t) {
    using Row = exporting::NodeRow;
    Columns c;
    c.add("number", t.nodes, [](const Row& n) { return n.number; });
    c.add("x", t.nodes, [](const Row& n) { return n.x; });
    c.add("y", t.nodes, [](const Row& n) { return n.y; });
    c.add("grid_x", t.nodes, [](const Row& n) { return n.gridX; });
    c.add("grid_y", t.nodes, [](const Row& n) { return n.gridY; });
    c.add("quantity", t.nodes, [](const Row& n) { return n.quantity; });
    c.add("service_time", t.nodes,
          [](const Row& n) { return exporting::hundredthsValue(n.serviceTime); });
    c.add("required", t.nodes, [](const Row& n) { return n.required; });
    return c.table();
}

// The rows with a non-zero quantity, copied in the order of the node table. The `node` column
// holds node numbers, not row positions: if nodes 2 and 5 have quantities, it reads 2, 5. With no
// such node the columns are present but empty.
py::dict taskNodeColumns(const exporting::InstanceTables& t) {
    using Row = exporting::NodeRow;
    std::vector<Row> tasks;
    for (const Row& node : t.nodes)
        if (node.quantity != 0) tasks.push_back(node);
    Columns c;
    c.add("node", tasks, [](const Row& n) { return n.number; });
    c.add("quantity", tasks, [](const Row& n) { return n.quantity; });
    c.add("service_time", tasks,
          [](const Row& n) { return exporting::hundredthsValue(n.serviceTime); });
    return c.table();
}

// A row is one direction of travel, so a two-way street takes two rows, with from and to
// exchanged.
py::dict arcColumns(const exporting::InstanceTables& t) {
    using Row = exporting::ArcRow;
    Columns c;
    c.add("number", t.arcs, [](const Row& a) { return a.number; });
    c.add("from", t.arcs, [](const Row& a) { return a.from; });
    c.add("to", t.arcs, [](const Row& a) { return a.to; });
    c.add("length", t.arcs, [](const Row& a) { return exporting::hundredthsValue(a.length); });
    c.add("travel_time", t.arcs,
          [](const Row& a) { return exporting::hundredthsValue(a.travelTime); });
    c.add("required", t.arcs, [](const Row& a) { return a.required; });
    c.add("two_way", t.arcs, [](const Row& a) { return a.twoWay; });
    return c.table();
}

// The keys match problemDepotColumns(), so callers can treat both kinds of depot table alike. The
// cost here comes from wholeOpeningCost, where the benchmark table converts hundredths and may
// show cents.
py::dict depotColumns(const exporting::InstanceTables& t) {
    using Row = exporting::DepotRow;
    Columns c;
    c.add("number", t.depots, [](const Row& d) { return d.number; });
    c.add("node", t.depots, [](const Row& d) { return d.node; });
    c.add("capacity", t.depots, [](const Row& d) { return d.capacity; });
    c.add("opening_cost", t.depots, [](const Row& d) { return exporting::wholeOpeningCost(d); });
    return c.table();
}

// The same three keys as problemVehicle() gives for a benchmark file.
py::dict vehicle(const exporting::InstanceTables& t) {
    py::dict v;
    v["capacity"] = t.vehicle.capacity;
    v["range"] = exporting::wholeRange(t.vehicle);
    v["cost"] = exporting::wholeRouteCost(t.vehicle);
    return v;
}

// cityTables() refuses a benchmark file first. The text is then written without the GIL and parsed
// with it, so the dict holds just what the JSON export writes.
py::object toDict(const Instance& instance) {
    const exporting::InstanceTables& tables = instance.cityTables("city export");
    std::string text;
    {
        py::gil_scoped_release unlocked;
        text = exporting::jsonText(tables);
    }
    return py::module_::import("json").attr("loads")(text);
}

// The GraphML export's graph, node and edge attributes, each of one type
// whatever the instance (x and y as floats, as OSMnx has them; depots always
// text, "3 5" or ""), for to_networkx() to build the graph without parsing.
py::tuple graphParts(const Instance& instance) {
    // The GIL stays held throughout, because Python objects are made at nearly every step below.
    const exporting::InstanceTables& t = instance.cityTables("street graph");
    py::dict graph;
    graph["crs"] = exporting::cityCrs(exporting::GeoPlacement{});
    graph["name"] = "lrpcity " + std::to_string(t.seed);
    graph["seed"] = t.seed;
    // Commas without spaces: eight positions at 10 read "10,10,10,10,10,10,10,10".
    std::string sliders;
    for (int position : t.sliders) {
        // Appended in two steps: GCC 12 warns falsely (-Wrestrict) on "," + to_string().
        if (!sliders.empty()) sliders += ',';
        sliders += std::to_string(position);
    }
    graph["sliders"] = sliders;
    graph["vehicle_capacity"] = t.vehicle.capacity;
    graph["vehicle_range"] = exporting::wholeRange(t.vehicle);
    graph["vehicle_cost"] = exporting::wholeRouteCost(t.vehicle);
    // Indexed by node number, not by row, which is why the loop looks up n.number.
    const std::vector<int> streets = exporting::streetCounts(t);
    py::list nodes;
    for (const exporting::NodeRow& n : t.nodes) {
        std::string depots;
        for (int depot : n.depots) {
            if (!depots.empty()) depots += ' ';
            depots += std::to_string(depot);
        }
        // A new dict for each node: the list stores references, so one reused dict would make all
        // nodes show the last one's data.
        py::dict data;
        data["x"] = static_cast<double>(n.x);
        // North up, as in the export.
        data["y"] = static_cast<double>(-n.y);
        data["street_count"] = streets[static_cast<std::size_t>(n.number)];
        data["grid_x"] = n.gridX;
        data["grid_y"] = n.gridY;
        data["quantity"] = n.quantity;
        data["service_time"] = exporting::hundredthsValue(n.serviceTime);
        data["required"] = n.required;
        data["depots"] = depots;
        nodes.append(py::make_tuple(n.number, data));
    }
    py::list edges;
    for (const exporting::ArcRow& a : t.arcs) {
        py::dict data;
        data["arc"] = a.number;
        data["length"] = exporting::hundredthsValue(a.length);
        data["travel_time"] = exporting::hundredthsValue(a.travelTime);
        // A two-way street between 3 and 5 gives 3 to 5 with reversed False and 5 to 3 with
        // reversed True, both with oneway False. A one-way arc from 5 to 3 has oneway True and
        // reversed False, although its numbers fall.
        data["oneway"] = !a.twoWay;
        // As the export has it: a two-way street is met first from its lower node.
        data["reversed"] = a.twoWay && a.from > a.to;
        data["required"] = a.required;
        edges.append(py::make_tuple(a.from, a.to, data));
    }
    return py::make_tuple(graph, nodes, edges);
}

// The reference from cityTables() stays valid without the GIL because the instance passed in is
// kept alive for the length of the call.
std::string graphmlText(const Instance& instance) {
    const exporting::InstanceTables& tables = instance.cityTables("street graph");
    py::gil_scoped_release unlocked;
    // At the export's default placement: origin 0, 0, one metre per street unit.
    return exporting::graphmlText(tables, exporting::GeoPlacement{});
}

std::string reprOf(const Instance& instance) {
    // This branch has to return before `tables` is dereferenced below, which is null for a
    // benchmark file.
    if (instance.classic) {
        const problem::Problem& p = *instance.problem;
        return "<lrpcity.Instance classic " + instance.identity->file + ": " +
               std::to_string(p.taskNodes.size()) + " customers, " +
               std::to_string(p.depots.size()) + " depots>";
    }
    const auto& t = *instance.tables;
    std::string sliders;
    for (int position : instance.sliders)
        sliders += (sliders.empty() ? "" : ", ") + std::to_string(position);
    return "<lrpcity.Instance seed=" + std::to_string(instance.seed) + " sliders=(" + sliders +
           "): " + std::to_string(t.nodes.size()) + " nodes, " + std::to_string(t.arcs.size()) +
           " arcs, " + std::to_string(t.taskNodeCount()) + " task nodes, " +
           std::to_string(t.depots.size()) + " depots>";
}

// Pickled as seed, sliders and path: unpickling rebuilds the same instance.
// The file's identity goes with it, so that a worker's solve() names the file
// read as the parent's would.
py::tuple pickled(const Instance& instance) {
    // Five items, the last the tag "classic", against four for a city: unpickled() tells them
    // apart by that. The 0 and None hold the places of seed and sliders, so path and identity sit
    // at 2 and 3 in both forms.
    if (instance.classic)
        return py::make_tuple(0, py::none(), py::bytes(instance.path),
                              py::bytes(experiment::identityJson(*instance.identity).dump()),
                              "classic");
    // The path goes as bytes, since a file name need not be UTF-8. A city without an identity,
    // such as a generated one, stores None in its place.
    return py::make_tuple(
        instance.seed, py::tuple(py::cast(instance.sliders)), py::bytes(instance.path),
        instance.identity
            ? py::object(py::bytes(experiment::identityJson(*instance.identity).dump()))
            : py::object(py::none()));
}

// A benchmark file is read again, and must be the file it was.
Instance unpickledClassic(const py::tuple& state) {
    // The pickle carries none of the file's data, so the file must be readable at the same path
    // wherever this runs.
    const std::string path = state[2].cast<std::string>();
    const auto identity =
        experiment::parseIdentity(nlohmann::json::parse(state[3].cast<std::string>()), "instance");
    // The path goes back in as bytes and so names the same file. The format is forced, so the
    // result has an identity to compare. The body check passed here plays no part for this format.
    Instance instance = read(py::bytes(path), py::none(), true, py::str("classic"));
    // Benchmark instances are equal when these hashes are; without this test a changed file would
    // come back as an instance unequal to the one pickled.
    if (instance.identity->sha256 != identity.sha256)
        throw InputOutputError::at(path, "changed since the instance was pickled (its SHA-256 "
                                         "differs); read it again");
    return instance;
}

// Five items with the tag are a benchmark file, four a city, and any other shape is refused. The
// tag has to be looked at first, because the size check after it admits four items alone.
Instance unpickled(const py::tuple& state) {
    if (state.size() == 5 && py::str(state[4]).cast<std::string>() == "classic")
        return unpickledClassic(state);
    if (state.size() != 4) throw ArgumentError("state", "not a pickled lrpcity.Instance");
    // generate() checks seed and sliders again and rebuilds the city; the file named by the path
    // is not opened. It leaves path and identity empty, so both are put back from the state.
    Instance instance = generate(state[0], state[1]);
    instance.path = state[2].cast<std::string>();
    if (!state[3].is_none())
        instance.identity = experiment::parseIdentity(
            nlohmann::json::parse(state[3].cast<std::string>()), "instance");
    return instance;
}

} // namespace

// cityTables() is called for its refusal of benchmark files and its result is dropped; without it
// such an instance would be rebuilt as the city of whatever seed and sliders it holds. The store
// is made anew at each call and belongs to the caller.
std::unique_ptr<Store> Instance::rebuiltStore(const std::string& use) const {
    cityTables(use);
    return rebuildInstance(seed, sliders).store;
}

// The gate to a city's data. `use` completes the message, as in "a classic benchmark file has no
// street graph", so callers pass a noun phrase. The reference lasts as long as an Instance sharing
// these tables does.
const exporting::InstanceTables& Instance::cityTables(const std::string& use) const {
    if (classic)
        throw InputOutputError::at(path, "a classic benchmark file has no " + use +
                                             " (it holds points and direct legs, no city)");
    return *tables;
}

// Binds Instance, then the two functions that make one. Instance has no __init__, so Python gets
// it from generate(), read() or a pickle, which leave either `tables` or `classic` set, as the
// getters below expect.
void bindInstance(py::module_& m) {
    py::class_<Instance>(m, "Instance", R"(One instance: a city, its tasks, depots and vehicle.

Made by generate() or read(). The tables are dicts of columns (NumPy arrays, or
lists when NumPy is absent) with the keys of the JSON export, so
pandas.DataFrame(instance.arcs) is a table. Nodes, arcs and depots are numbered
from 1, as in the instance file.)")
        .def_property_readonly(
            "seed", [](const Instance& i) { return i.cityTables("seed").seed; },
            "The seed it is built from (a city only).")
        .def_property_readonly(
            "sliders",
            [](const Instance& i) { return py::tuple(py::cast(i.cityTables("sliders").sliders)); },
            "The eight slider positions it is built with (a city only).")
        .def_property_readonly(
            "format",
            [](const Instance& i) {
                return source::formatName(i.classic ? source::InstanceFormat::Classic
                                                    : source::InstanceFormat::City);
            },
            "\"city\", or \"classic\" for a location-routing benchmark file.")
        .def_property_readonly(
            "path",
            [](const Instance& i) {
                // An empty path stands for no file. Both branches are made py::object because the
                // conditional needs one type.
                return i.path.empty() ? py::object(py::none()) : py::object(systemText(i.path));
            },
            "The file it was read from, or None.")
        .def_property_readonly(
            "blocks",
            [](const Instance& i) {
                const exporting::InstanceTables& t = i.cityTables("blocks");
                return py::make_tuple(t.blocksX, t.blocksY);
            },
            "Blocks across and down (a city only).")
        .def_property_readonly(
            "nodes",
            [](const Instance& i) {
                // The kind is tested before either pointer is dereferenced, since one of them is
                // null. The dict is built on each access: changing it leaves the instance alone,
                // and a loop should read it once into a variable.
                return i.classic ? classicNodeColumns(*i.classic, *i.problem)
                                 : nodeColumns(*i.tables);
            },
            "Street nodes: number, x, y (street units, y growing downward), grid_x, grid_y, "
            "quantity, service_time, required. A benchmark file's: number (its depots first, "
            "then its customers), x, y (as the file gives them), quantity, service_time.")
        .def_property_readonly(
            "arcs",
            [](const Instance& i) {
                // Benchmark legs have no travel_time, required or two_way column, so code that
                // reads those keys has to look at `format` first.
                return i.classic ? legColumns(*i.problem) : arcColumns(*i.tables);
            },
            "Street sides, one per direction of travel: number, from, to, length, "
            "travel_time, required (needs service), two_way. A benchmark file's: every leg "
            "between two nodes, each way: number, from, to, length.")
        .def_property_readonly(
            "task_nodes",
            [](const Instance& i) {
                // A benchmark's rows are the problem's own task nodes; a city's are picked out of
                // its node table by quantity.
                return i.classic ? problemTaskNodeColumns(*i.problem) : taskNodeColumns(*i.tables);
            },
            "Nodes with a quantity to serve: node, quantity, service_time.")
        .def_property_readonly(
            "depots",
            [](const Instance& i) {
                return i.classic ? problemDepotColumns(*i.problem) : depotColumns(*i.tables);
            },
            "Candidate depots: number, node, capacity, opening_cost (a benchmark file's "
            "may have cents).")
        .def_property_readonly(
            "vehicle",
            [](const Instance& i) {
                // The range can be None for a benchmark file, so test for that before comparing a
                // length with it.
                return i.classic ? problemVehicle(*i.problem) : vehicle(*i.tables);
            },
            "The vehicle: capacity, range (longest route length; None for a benchmark "
            "file), cost (paid per route).")
        .def("write", &write, py::call_guard<CNumbers>(), py::arg("path"),
             R"(Writes the instance file at `path`, exactly there; its "Name" line holds the
file's name. The file is replaced all at once: a failed write leaves an existing
file as it was.)")
        .def("to_dict", &toDict, py::call_guard<CNumbers>(),
             "The instance as the JSON export writes it, as a dict.")
        .def("_graphml_text", &graphmlText, py::call_guard<CNumbers>(),
             "The GraphML export's text.")
        .def("_graph_parts", &graphParts,
             "The GraphML export's attributes: (graph, [(node, data)], [(from, to, data)]).")
        .def("__repr__", &reprOf)
        .def("__eq__",
             [](const Instance& a, const Instance& b) {
                 // A benchmark file is its bytes; a city, its seed and sliders.
                 if (a.classic || b.classic)
                     return a.classic && b.classic && a.identity->sha256 == b.identity->sha256;
                 // Path and identity are left out: a city read from a file equals the one
                 // generated from the same seed and sliders.
                 return a.seed == b.seed && a.sliders == b.sliders;
             })
        .def("__hash__",
             [](const Instance& i) {
                 // Equal instances must have equal hashes, so the hash is taken from what ==
                 // compares: the SHA-256 here, seed and sliders below.
                 if (i.classic) return py::hash(py::str(i.identity->sha256));
                 return py::hash(py::make_tuple(i.seed, py::tuple(py::cast(i.sliders))));
             })
        .def(py::pickle(&pickled, &unpickled));

    // The names in py::arg are the keywords callers may use. The default None reaches
    // slidersArgument, which turns it into eight tens.
    m.def("generate", &generate, py::call_guard<CNumbers>(), py::arg("seed"),
          py::arg("sliders") = py::none(),
          R"(Builds the instance of `seed` (a signed 32-bit integer) with the eight slider
positions `sliders` (0 to 20 each; None: all 10), as `lrpcity-cli generate` does.

Raises DepotLimitError when the instance would need more than 50 depots.)");
    // body_check and format follow kw_only, so they can be given by name alone: read(path, None,
    // False) is a TypeError.
    m.def("read", &read, py::call_guard<CNumbers>(), py::arg("path"),
          py::arg("sliders") = py::none(), py::kw_only(), py::arg("body_check") = true,
          py::arg("format") = py::none(),
          R"(Reads an instance file as `lrpcity-cli` reads it: its seed is rebuilt with
`sliders` (None: those the manifest.json of the file's set lists it with, else
all 10, with a UserWarning that they were assumed), and the rest of the file
must be exactly that instance (InstanceBodyError otherwise, naming the first
differing line) unless body_check is False.

A classic location-routing benchmark file (customers, depots, coordinates,
capacities, costs) is read as well, told by its first lines as the command line
tells it, or as format="classic" (or "city") forces: its depots are nodes
1..m, its customers m+1..m+n, and solve(), evaluate() and render() take it. It
has no seed, sliders or streets: asking for them, or giving sliders, raises
an Error.)");
}

} // namespace lrp::python
