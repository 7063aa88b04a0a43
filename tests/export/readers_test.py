#!/usr/bin/python3
"""Each export read back by the program it is meant for.

For the default instance and the largest one (441 nodes), runs lrpcity-cli
export in every format, then reads the results with networkx, OSMnx (loading,
plotting and measuring), GDAL's ogrinfo, json (against
docs/instance.schema.json), csv, the strict NEARP reader beside this script and
examples/read_instance.py, and checks counts and values against the JSON
export, and the lengths of every format against what `evaluate` reports.
Exits 77 (a skip for ctest) when a reader is not installed.

    /usr/bin/python3 tests/export/readers_test.py --cli build/lrpcity-cli --source .
"""

import argparse
import csv
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nearp_reader import NearpError, read_nearp  # noqa: E402

try:
    import jsonschema
    import matplotlib
    import networkx
    import osmnx
    matplotlib.use("Agg")  # no display: plots go to files
    import matplotlib.image
except ImportError as missing:
    print(f"readers_test: skipped, {missing.name} is not installed for {sys.executable}")
    sys.exit(77)
if shutil.which("ogrinfo") is None:
    print("readers_test: skipped, ogrinfo (gdal-bin) is not installed")
    sys.exit(77)

ARGS = None
DEFAULT = ("default", None, "10,10,10,10,10,10,10,10")
# Seed 123456833 is a city of 10 x 10 blocks; sliders 1 to 5 at 20 cut every block.
LARGEST = ("largest", 123456833, "20,20,20,20,20,10,10,10")


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} -> {done.returncode}\n{done.stderr}")
    return done.stdout


class City:
    """One instance file and every export of it, in a scratch folder."""

    def __init__(self, case, folder):
        name, seed, sliders = case
        self.name = name
        self.folder = folder
        if seed is None:
            self.instance = os.path.join(ARGS.source, "docs", "render", "city.dat")
        else:
            self.instance = self.path("city.dat")
            run(ARGS.cli, "generate", "--seed", str(seed), "--sliders", sliders, "-o",
                self.instance)
        for fmt, out, extra in (("json", "city.json", []), ("nearp", "city.nearp", []),
                                ("nearp", "scaled.nearp", ["--scale", "100", "--depot", "2"]),
                                ("graphml", "city.graphml", ["--origin", "45.5,-73.6"]),
                                ("geojson", "city.geojson", ["--origin", "45.5,-73.6"]),
                                ("geojson", "layers", ["--origin", "45.5,-73.6", "--split"]),
                                ("csv", "csv", [])):
            run(ARGS.cli, "export", self.instance, "--sliders", sliders, "--to", fmt,
                "-o", self.path(out), *extra)
        with open(self.path("city.json"), encoding="utf-8") as f:
            self.doc = json.load(f)

    def path(self, name):
        return os.path.join(self.folder, name)


class ReadersTest(unittest.TestCase):
    cities = []

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        for case in (DEFAULT, LARGEST):
            folder = os.path.join(cls.scratch.name, case[0])
            os.mkdir(folder)
            cls.cities.append(City(case, folder))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_largest_is_the_full_grid(self):
        self.assertEqual(len(self.cities[1].doc["nodes"]), 441)

    def test_json_follows_its_schema_and_agrees_with_the_instance_file(self):
        with open(os.path.join(ARGS.source, "docs", "instance.schema.json")) as f:
            schema = json.load(f)
        example = os.path.join(ARGS.source, "examples", "read_instance.py")
        for city in self.cities:
            with self.subTest(city.name):
                jsonschema.validate(city.doc, schema)
                out = run(sys.executable, example, city.instance, city.path("city.json"))
                self.assertIn("agrees", out)

    def test_nearp_strict_reader(self):
        for city in self.cities:
            with self.subTest(city.name):
                doc = city.doc
                with open(city.path("city.nearp"), encoding="ascii") as f:
                    nearp = read_nearp(f.read())
                counts = nearp["counts"]
                self.assertEqual(counts["#Nodes"], len(doc["nodes"]))
                self.assertEqual(counts["#Required N"], doc["totals"]["task_nodes"])
                self.assertEqual(counts["#Required A"], doc["totals"]["required_arcs"])
                self.assertEqual(2 * counts["#Edges"] + counts["#Arcs"], len(doc["arcs"]))
                self.assertEqual(counts["Depot Node"], doc["depots"][0]["node"])
                self.assertEqual(counts["Capacity"], doc["vehicle"]["capacity"])
                lengths = {(a["from"], a["to"]): a["length"] for a in doc["arcs"]}
                for u, v, cost, *_ in nearp["required_arcs"] + nearp["arcs"] + nearp["edges"]:
                    self.assertEqual(cost, lengths[(u, v)])
                demands = {n["number"]: n["quantity"] for n in doc["nodes"] if n["quantity"]}
                self.assertEqual({n: d for n, d, _ in nearp["required_nodes"]}, demands)

                with open(city.path("scaled.nearp"), encoding="ascii") as f:
                    scaled = read_nearp(f.read(), integer_costs=True)
                self.assertEqual(scaled["counts"]["Depot Node"], doc["depots"][1]["node"])
                for u, v, cost, *_ in scaled["arcs"]:
                    self.assertLessEqual(abs(cost - 100 * lengths[(u, v)]), 0.5)

    def test_nearp_reader_is_strict(self):
        with open(os.path.join(ARGS.source, "tests", "data", "export", "city.nearp")) as f:
            good = f.read()
        read_nearp(good)
        broken = {
            "an empty line inside the header": good.replace("#Nodes:", "\n#Nodes:", 1),
            "an extra empty line": good.replace("ReE.", "\nReE.", 1),
            "a blank instead of a tab": good.replace("N2\t419", "N2 419", 1),
            "a count that disagrees": good.replace("#Arcs:\t\t206", "#Arcs:\t\t205"),
            "no empty line after the last section": good[:-1],
            "sections out of order": good.replace("EDGE\t", "XEDGE\t"),
            "a self-loop": good.replace("NrA1\t6\t5\t", "NrA1\t5\t5\t", 1),
            "an extra column": good.replace("\nNrA1\t", "\nNrA1\t0\t", 1),
            "a label out of sequence": good.replace("\nA2\t", "\nA3\t", 1),
        }
        for what, text in broken.items():
            with self.subTest(what), self.assertRaises(NearpError):
                read_nearp(text)

    def test_graphml_with_networkx_and_osmnx(self):
        for city in self.cities:
            with self.subTest(city.name):
                doc = city.doc
                arcs = doc["arcs"]
                g = networkx.read_graphml(city.path("city.graphml"), node_type=int,
                                          force_multigraph=True)
                self.assertTrue(g.is_directed() and g.is_multigraph())
                self.assertEqual(g.number_of_nodes(), len(doc["nodes"]))
                self.assertEqual(g.number_of_edges(), len(arcs))
                for arc in (arcs[0], arcs[len(arcs) // 2], arcs[-1]):
                    data = g.edges[arc["from"], arc["to"], 0]
                    self.assertEqual(float(data["length"]), arc["length"])
                    self.assertEqual(data["required"], str(arc["required"]))

                # The calls the documentation shows, with `required` as a boolean.
                def truth(text):
                    return text == "True"
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")
                    o = osmnx.load_graphml(city.path("city.graphml"),
                                           node_dtypes={"required": truth},
                                           edge_dtypes={"required": truth})
                    nodes, edges = osmnx.graph_to_gdfs(o)
                self.assertEqual((len(nodes), len(edges)), (len(doc["nodes"]), len(arcs)))
                arc = arcs[-1]
                data = o.edges[arc["from"], arc["to"], 0]
                self.assertEqual(data["length"], arc["length"])
                self.assertEqual(data["travel_time"], arc["travel_time"])
                self.assertIs(data["oneway"], not arc["two_way"])
                self.assertEqual([d["required"] for *_, d in o.edges(data=True)],
                                 [a["required"] for a in arcs])
                self.assertIs(o.nodes[1]["required"], doc["nodes"][0]["required"])
                # A projected plane with north up: y is the street y turned over.
                self.assertTrue(osmnx.projection.is_projected(o.graph["crs"]))
                self.assertEqual((o.nodes[1]["x"], o.nodes[1]["y"]),
                                 (doc["nodes"][0]["x"], -doc["nodes"][0]["y"]))

                stats = osmnx.basic_stats(o)
                streets = {frozenset((a["from"], a["to"])) for a in arcs}
                self.assertEqual(stats["street_segment_count"], len(streets))
                self.assertAlmostEqual(stats["edge_length_total"],
                                       sum(a["length"] for a in arcs), places=6)
                self.assertEqual(sum(osmnx.stats.count_streets_per_node(o).values()),
                                 2 * len(streets))
                self.assertEqual(sum(d["street_count"] for _, d in o.nodes(data=True)),
                                 2 * len(streets))
                # Lengths in the units of the plane: streets a little longer than straight.
                self.assertTrue(1 <= stats["circuity_avg"] < 1.2, stats["circuity_avg"])

                picture = city.path("osmnx.png")
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")
                    fig, ax = osmnx.plot_graph(o, show=False, close=True, save=True,
                                               filepath=picture, dpi=60)
                pixels = matplotlib.image.imread(picture)
                # Drawn to scale, the blocks square: the picture has the city's proportions.
                xs = [n["x"] for n in doc["nodes"]]
                ys = [n["y"] for n in doc["nodes"]]
                aspect = (max(xs) - min(xs)) / (max(ys) - min(ys))
                self.assertAlmostEqual(pixels.shape[1] / pixels.shape[0], aspect,
                                       delta=0.1 * aspect)
                self.assertGreater((pixels[:, :, :3].sum(axis=2) > 0.5).mean(), 0.01)

                # Placed like the GeoJSON export at the same origin.
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore")
                    geo = osmnx.project_graph(o, to_crs="EPSG:4326")
                with open(city.path("city.geojson"), encoding="utf-8") as f:
                    first = json.load(f)["features"][0]["geometry"]["coordinates"]
                self.assertAlmostEqual(geo.nodes[1]["x"], first[0], places=7)
                self.assertAlmostEqual(geo.nodes[1]["y"], first[1], places=7)

    def test_geojson_with_ogrinfo(self):
        for city in self.cities:
            with self.subTest(city.name):
                doc = city.doc
                path = city.path("city.geojson")
                summary = run("ogrinfo", "-ro", "-al", "-geom=SUMMARY", path)
                self.assertIn("using driver `GeoJSON' successful", summary)
                self.assertIn(f"Feature Count: {len(doc['nodes']) + len(doc['arcs']) + len(doc['depots'])}",
                              summary)
                lines = summary.splitlines()
                self.assertEqual(sum(l.startswith("  LINESTRING : 2 points") for l in lines),
                                 len(doc["arcs"]))
                self.assertEqual(sum(l.startswith("  POINT") for l in lines),
                                 len(doc["nodes"]) + len(doc["depots"]))
                for kind, count in (("node", len(doc["nodes"])), ("arc", len(doc["arcs"])),
                                    ("depot", len(doc["depots"]))):
                    where = run("ogrinfo", "-ro", "-al", "-so", "-where", f"kind='{kind}'", path)
                    self.assertIn(f"Feature Count: {count}", where)
                # The two meanings of "depot" apart: a depot's number, a node's flag.
                depot_nodes = {d["node"] for d in doc["depots"]}
                for where, count in (("depot = 1", 1), ("kind = 'depot'", len(doc["depots"])),
                                     ("has_depot = 1", len(depot_nodes)),
                                     ("kind = 'node' AND quantity > 0",
                                      doc["totals"]["task_nodes"])):
                    filtered = run("ogrinfo", "-ro", "-al", "-so", "-where", where, path)
                    self.assertIn(f"Feature Count: {count}", filtered, where)
                one = run("ogrinfo", "-ro", path, "-sql",
                          "SELECT kind, node FROM city WHERE depot = 1")
                self.assertIn("kind (String) = depot", one)
                self.assertIn(f"node (Integer) = {doc['depots'][0]['node']}", one)
                # Around the origin given: Montreal, a city of a few kilometres.
                extent = next(l for l in lines if l.startswith("Extent:"))
                lon0, lat0, lon1, lat1 = (float(v) for v in
                                          extent.replace("Extent:", "").replace("(", "")
                                          .replace(")", "").replace(" - ", ",").split(","))
                self.assertTrue(-73.7 < lon0 < lon1 < -73.5 and 45.4 < lat0 < lat1 < 45.6, extent)

    def test_geojson_split_gives_one_geometry_type_per_layer(self):
        for city in self.cities:
            with self.subTest(city.name):
                doc = city.doc
                for layer, geometry, count in (("nodes", "Point", len(doc["nodes"])),
                                               ("arcs", "Line String", len(doc["arcs"])),
                                               ("depots", "Point", len(doc["depots"]))):
                    summary = run("ogrinfo", "-ro", "-so", city.path(f"layers/{layer}.geojson"),
                                  layer)
                    self.assertIn(f"Geometry: {geometry}", summary)
                    self.assertIn(f"Feature Count: {count}", summary)
                big = run("ogrinfo", "-ro", city.path("layers/depots.geojson"), "-sql",
                          "SELECT depot FROM depots WHERE capacity >= 0 ORDER BY depot DESC")
                self.assertIn(f"depot (Integer) = {len(doc['depots'])}", big)

    def test_every_format_adds_up_to_the_lengths_evaluate_reports(self):
        city = self.cities[0]
        solution = os.path.join(ARGS.source, "docs", "evaluate", "city_solution.json")
        report = json.loads(subprocess.run(
            [ARGS.cli, "evaluate", city.instance, solution, "--json"],
            capture_output=True, text=True, check=True).stdout)
        with open(solution, encoding="utf-8") as f:
            routes = [r["nodes"] for r in json.load(f)["routes"]]
        with open(city.path("csv/arcs.csv"), newline="") as f:
            csv_lengths = {(int(r["from"]), int(r["to"])): float(r["length"])
                           for r in csv.DictReader(f)}
        graph = networkx.read_graphml(city.path("city.graphml"), node_type=int,
                                      force_multigraph=True)
        with open(city.path("city.geojson"), encoding="utf-8") as f:
            features = json.load(f)["features"]
        with open(city.path("city.nearp"), encoding="ascii") as f:
            nearp = read_nearp(f.read())
        nearp_lengths = {}
        for u, v, cost, *_ in nearp["required_arcs"] + nearp["arcs"] + nearp["edges"]:
            nearp_lengths[(u, v)] = nearp_lengths[(v, u)] = cost
        formats = {
            "json": {(a["from"], a["to"]): a["length"] for a in city.doc["arcs"]},
            "csv": csv_lengths,
            "graphml": {(u, v): float(d["length"]) for u, v, d in graph.edges(data=True)},
            "geojson": {(p["u"], p["v"]): p["length"] for p in
                        (f["properties"] for f in features) if p["kind"] == "arc"},
            "nearp": nearp_lengths,
        }
        for name, lengths in formats.items():
            for nodes, figures in zip(routes, report["routes"]):
                total = sum(lengths[leg] for leg in zip(nodes, nodes[1:]))
                self.assertAlmostEqual(total, figures["length"], delta=1e-6,
                                       msg=f"{name}, route {figures['route']}")

    def test_csv_tables(self):
        for city in self.cities:
            with self.subTest(city.name):
                doc = city.doc
                tables = {}
                for name in ("nodes", "arcs", "depots", "vehicle"):
                    with open(city.path(f"csv/{name}.csv"), newline="") as f:
                        tables[name] = list(csv.DictReader(f))
                self.assertEqual(len(tables["nodes"]), len(doc["nodes"]))
                self.assertEqual(len(tables["arcs"]), len(doc["arcs"]))
                self.assertEqual(len(tables["depots"]), len(doc["depots"]))
                self.assertEqual(len(tables["vehicle"]), 1)
                for row, arc in zip(tables["arcs"], doc["arcs"]):
                    self.assertEqual((int(row["from"]), int(row["to"])), (arc["from"], arc["to"]))
                    self.assertEqual(float(row["length"]), arc["length"])
                    self.assertEqual(row["required"], "1" if arc["required"] else "0")
                self.assertEqual(int(tables["vehicle"][0]["capacity"]), doc["vehicle"]["capacity"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)
