"""The instance as Python sees it: the same numbers as the instance file and the exports."""

import importlib.util
import json
import pickle
import subprocess
import sys
import timeit

import networkx
import pytest

import lrpcity
from conftest import DEFAULT_CITY, LARGEST_CITY, ONE_WAY_FREE_CITY, REPO, sliders_option

CITIES = [DEFAULT_CITY, ONE_WAY_FREE_CITY, LARGEST_CITY]
CITY_IDS = ["default", "one-way-free", "largest"]


def load_example_reader():
    located = importlib.util.spec_from_file_location("read_instance",
                                                     REPO / "examples" / "read_instance.py")
    module = importlib.util.module_from_spec(located)
    located.loader.exec_module(module)
    return module


reader = load_example_reader()


def rows(columns):
    """A dict of columns as a list of row dicts, with plain Python values."""
    names = list(columns)
    values = [list(columns[name]) for name in names]
    return [{n: (v.item() if hasattr(v, "item") else v) for n, v in zip(names, row)}
            for row in zip(*values)]


@pytest.mark.parametrize("city", CITIES, ids=CITY_IDS)
def test_instance_matches_the_instance_file(cli, city):
    instance = lrpcity.generate(*city)
    file = reader.read_instance_file(cli.generate(city, "city.dat"))

    assert instance.seed == file["seed"] == city[0]
    assert instance.sliders == city[1]
    assert {n["number"]: (n["x"], n["y"]) for n in rows(instance.nodes)} == \
        {number: (x, y) for number, (x, y, _) in file["nodes"].items()}
    # Lengths and times are the numbers the file prints, exactly.
    assert {a["number"]: (a["from"], a["to"], a["length"], a["travel_time"])
            for a in rows(instance.arcs)} == \
        {number: (f, t, float(length), float(time))
         for number, (f, t, length, time) in file["arcs"].items()}
    assert {t["node"]: (t["quantity"], t["service_time"]) for t in rows(instance.task_nodes)} == \
        {node: (quantity, float(time)) for node, (quantity, time) in file["tasks"].items()}
    assert {d["number"]: (d["node"], d["capacity"], d["opening_cost"])
            for d in rows(instance.depots)} == file["depots"]
    vehicle = instance.vehicle
    assert (vehicle["capacity"], vehicle["range"], vehicle["cost"]) == file["vehicle"]


@pytest.mark.parametrize("city", CITIES, ids=CITY_IDS)
def test_instance_matches_the_json_export_number_for_number(cli, city):
    path = cli.generate(city, "city.dat")
    cli(f"export city.dat {sliders_option(city)} --to json -o city.json")
    exported = json.loads((cli.folder / "city.json").read_text())
    instance = lrpcity.generate(*city)

    assert instance.to_dict() == exported
    tables = {"nodes": exported["nodes"], "arcs": exported["arcs"],
              "depots": exported["depots"],
              "task_nodes": [{"node": n["number"], **n} for n in exported["nodes"]
                             if n["quantity"] != 0]}
    for table, expected in tables.items():
        got = rows(getattr(instance, table))
        assert len(got) == len(expected), table
        for row, json_row in zip(got, expected):
            assert row == {key: json_row[key] for key in row}, table
    assert instance.vehicle == exported["vehicle"]
    assert instance.blocks == (exported["blocks"]["x"], exported["blocks"]["y"])
    assert lrpcity.read(path, city[1]).to_dict() == exported


def same_value(ours, text):
    """A typed attribute against the GraphML text it came from."""
    if isinstance(ours, (bool, int)):
        return str(ours) == text
    if isinstance(ours, float):
        return float(text) == ours
    return ours == text


@pytest.mark.parametrize("city", [DEFAULT_CITY, LARGEST_CITY], ids=["default", "largest"])
def test_networkx_graph_holds_the_graphml_export(cli, city):
    cli.generate(city, "city.dat")
    cli(f"export city.dat {sliders_option(city)} --to graphml -o city.graphml")
    exported = networkx.read_graphml(cli.folder / "city.graphml", node_type=int,
                                     force_multigraph=True)
    graph = lrpcity.generate(*city).to_networkx()

    assert isinstance(graph, networkx.MultiDiGraph)
    assert list(graph.nodes) == list(exported.nodes)
    assert list(graph.edges(keys=True)) == list(exported.edges(keys=True))
    pairs = [(graph.graph, {k: v for k, v in exported.graph.items()
                            if k not in ("node_default", "edge_default")})]
    # networkx reads an empty <data> as no attribute: depots is "" here, on every node.
    pairs += [(graph.nodes[n], {**exported.nodes[n], "depots": exported.nodes[n].get("depots", "")})
              for n in graph.nodes]
    pairs += [(graph.edges[e], exported.edges[e]) for e in graph.edges(keys=True)]
    for ours, theirs in pairs:
        assert ours.keys() == theirs.keys()
        assert all(same_value(ours[k], theirs[k]) for k in ours), (ours, theirs)
    # One type per attribute, whatever the instance and each value's text.
    types = {float: ("x", "y", "service_time"), int: ("street_count", "grid_x", "grid_y",
                                                      "quantity"),
             bool: ("required",), str: ("depots",)}
    for kind, keys in types.items():
        for key in keys:
            assert {type(d[key]) for _, d in graph.nodes(data=True)} == {kind}, key
    types = {float: ("length", "travel_time"), int: ("arc",),
             bool: ("oneway", "reversed", "required")}
    for kind, keys in types.items():
        for key in keys:
            assert {type(d[key]) for _, _, d in graph.edges(data=True)} == {kind}, key
    assert [type(graph.graph[k]) for k in ("crs", "name", "seed", "sliders", "vehicle_cost")] == [
        str, str, int, str, int]


def test_networkx_graph_is_built_faster_than_graphml_is_parsed():
    city = lrpcity.generate(*LARGEST_CITY)
    text = city._graphml_text()
    built = min(timeit.repeat(city.to_networkx, number=1, repeat=3))
    parsed = min(timeit.repeat(lambda: networkx.parse_graphml(text, node_type=int,
                                                              force_multigraph=True),
                               number=1, repeat=3))
    assert built < parsed / 2, (built, parsed)


@pytest.mark.parametrize("city", CITIES, ids=CITY_IDS)
def test_written_file_is_the_command_lines(cli, city):
    expected = cli.generate(city, "city.dat").read_bytes()
    target = cli.folder / "mine" / "city.dat"
    target.parent.mkdir()
    target.write_text("an older file, replaced")
    lrpcity.generate(*city).write(target)
    assert target.read_bytes() == expected


def test_read_takes_the_seed_and_checks_the_body(cli):
    path = cli.generate(ONE_WAY_FREE_CITY, "city.dat")
    instance = lrpcity.read(str(path), ONE_WAY_FREE_CITY[1])
    assert instance == lrpcity.generate(*ONE_WAY_FREE_CITY)
    assert instance.path == str(path)
    assert lrpcity.read(path, body_check=False) == lrpcity.generate(ONE_WAY_FREE_CITY[0])

    with pytest.raises(lrpcity.InstanceBodyError) as raised:
        lrpcity.read(path)
    error = raised.value
    told = cli(f"export city.dat --to json -o x.json", expect=1).stderr
    assert f"line {error.line} differs" in told
    assert f"expected: {error.expected}\n" in told and f"found:    {error.found}\n" in told
    assert error.path == str(path) and str(path) in str(error)


@pytest.mark.parametrize("content, error", [
    (None, lrpcity.InputOutputError),            # no such file
    ("abc\r\n", lrpcity.NumberFormatError),       # no seed
    ("123456833\r\n", lrpcity.DepotLimitError),   # more than 50 depots with these sliders
], ids=["missing", "no-seed", "depot-limit"])
def test_read_failures_carry_the_command_lines_message(cli, content, error):
    path = cli.folder / "city.dat"
    if content is not None:
        path.write_text(content)
    with pytest.raises(error) as raised:
        lrpcity.read(path, [20] * 8)
    assert isinstance(raised.value, lrpcity.Error)
    message = str(raised.value)
    told = cli("export city.dat --sliders 20,20,20,20,20,20,20,20 --to json -o x.json",
               expect=1).stderr
    assert message.startswith(f"{path}")
    assert "lrpcity-cli export: city.dat" + message.removeprefix(f"{path}") + ";" in told


def test_a_folder_is_no_instance_file(cli):
    # The command line takes a folder for a set; one instance is a file.
    with pytest.raises(lrpcity.InputOutputError, match=f"^{cli.folder}: "):
        lrpcity.read(cli.folder)


def test_depot_limit_is_a_range_error_with_the_notice_first(cli):
    with pytest.raises(lrpcity.RangeError) as raised:
        lrpcity.generate(123456833, [20] * 8)
    assert type(raised.value) is lrpcity.DepotLimitError
    told = cli("generate --seed 123456833 --sliders 20,20,20,20,20,20,20,20 -o x.dat",
               expect=1).stderr
    assert str(raised.value).startswith("needs more than 50 depots")
    assert "seed 123456833: " + str(raised.value) + ";" in told


@pytest.mark.parametrize("arguments, named", [
    ((2**31,), "seed"), ((-2**31 - 1,), "seed"), (("1",), "seed"), ((1.0,), "seed"),
    ((1, [10] * 7), "sliders"), ((1, [21] + [10] * 7), "sliders"),
    ((1, [-1] + [10] * 7), "sliders"), ((1, "10,10,10,10,10,10,10,10"), "sliders"),
    ((1, [10.0] * 8), "sliders"),
])
def test_bad_arguments_are_refused_by_name(arguments, named):
    with pytest.raises(lrpcity.ArgumentError, match=f"^{named}: expected"):
        lrpcity.generate(*arguments)


def test_limits_of_the_arguments_are_taken():
    for seed in (2**31 - 1, -2**31):
        assert lrpcity.generate(seed, [0] * 8).seed == seed
    assert lrpcity.generate(1, [20] * 5 + [0] * 3).sliders == (20,) * 5 + (0,) * 3


def test_write_failure_names_the_file(cli):
    with pytest.raises(lrpcity.InputOutputError) as raised:
        lrpcity.generate(1).write(cli.folder / "nowhere" / "city.dat")
    told = cli("generate --seed 1 -o nowhere/city.dat", expect=1).stderr
    assert str(raised.value).replace(str(cli.folder) + "/", "") + ";" in told


def test_pickled_instance_comes_back_equal():
    instance = lrpcity.generate(*ONE_WAY_FREE_CITY)
    again = pickle.loads(pickle.dumps(instance))
    assert again == instance and hash(again) == hash(instance)
    assert rows(again.arcs) == rows(instance.arcs)
    assert again != lrpcity.generate(ONE_WAY_FREE_CITY[0])


def test_without_numpy_the_columns_are_lists():
    script = (
        "import sys, json; sys.modules['numpy'] = None\n"
        "import lrpcity\n"
        "i = lrpcity.generate(123456790)\n"
        "tables = {t: getattr(i, t) for t in ('nodes', 'arcs', 'task_nodes', 'depots')}\n"
        "assert all(type(c) is list for t in tables.values() for c in t.values())\n"
        "print(json.dumps(tables))\n")
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                         check=False)
    assert run.returncode == 0, run.stderr
    instance = lrpcity.generate(123456790)
    for table, columns in json.loads(run.stdout).items():
        assert {k: list(v) for k, v in columns.items()} == \
            {k: v.tolist() for k, v in getattr(instance, table).items()}


def test_a_file_reads_as_the_command_line_reads_it(cli):
    """A set's file is its manifest's city (here with every street side to
    serve), and a file no manifest lists gets the command line's note."""
    cli("generate --seeds 1..2 --sliders 10,10,10,10,10,20,10,10 -o S6")
    path = cli.folder / "S6" / "city-1.dat"
    listed = cli.json(f"info --json {path}")["instances"][0]
    city = lrpcity.read(path)
    assert city.sliders == (10, 10, 10, 10, 10, 20, 10, 10)
    assert sum(city.arcs["required"]) == listed["required_sides"] == 142
    # A plan of the city the default sliders build serves too few sides: the
    # command line rejects it, and so does Python.
    plan = cli.folder / "plan.txt"
    lrpcity.solve(lrpcity.generate(1), iterations=2).write(plan)
    cli(f"evaluate {path} {plan}", expect=3)
    assert not lrpcity.evaluate(city, plan).feasible
    with pytest.warns(UserWarning, match=r"city-1.dat: sliders= 10,10,10,10,10,10,10,10 differ "
                                         r"from .*manifest.json, which lists it with "
                                         r"10,10,10,10,10,20,10,10; sliders= used"):
        lrpcity.read(path, [10] * 8, body_check=False)
    alone = cli.folder / "alone.dat"
    alone.write_bytes(path.read_bytes())
    with pytest.warns(UserWarning, match=r"alone.dat: sliders assumed to be 10,10,10,10,10,10,10,"
                                         r"10 \(no manifest lists the file and sliders= is not "
                                         r"given\)"):
        assert sum(lrpcity.read(alone).arcs["required"]) == 70
