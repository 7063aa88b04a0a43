"""evaluate() from Python gives the command line's report, figure for figure."""

import json
import shutil

import pytest

import lrpcity
from conftest import REPO

CITY = REPO / "docs" / "render" / "city.dat"
SOLUTIONS = [
    REPO / "docs" / "evaluate" / "city_solution.txt",   # feasible, with header hints
    REPO / "docs" / "evaluate" / "city_solution.json",  # feasible, served tasks named
    REPO / "docs" / "render" / "city_solution.txt",     # infeasible: two routes serve little
    REPO / "tests" / "data" / "solutions" / "early_end.txt",  # a route the file lacks
]


@pytest.fixture(scope="module")
def city():
    return lrpcity.read(CITY)


def command_line_report(cli, solution):
    shutil.copy(CITY, cli.folder / "city.dat")
    if solution.parent != cli.folder:
        shutil.copy(solution, cli.folder / solution.name)
    text = cli(f"evaluate city.dat {solution.name}", expect=None)
    report = cli.json(f"evaluate city.dat {solution.name} --json", expect=None)
    assert text.returncode == (0 if report["feasible"] else 3)
    return text.stdout, report


@pytest.mark.parametrize("solution", SOLUTIONS, ids=lambda p: p.parent.name + "/" + p.name)
def test_report_is_the_command_lines(cli, city, solution):
    text, expected = command_line_report(cli, solution)
    report = lrpcity.evaluate(city, solution)

    assert report.to_dict() == expected
    assert report.text == str(report) == text
    assert report.feasible == expected["feasible"]
    cost = expected["cost"]
    assert (report.cost.total, report.cost.opening, report.cost.vehicles, report.cost.length) == \
        (cost["total"], cost["depots"], cost["routes"], cost["length"])
    totals = expected["totals"]
    assert (report.length, report.travel_time, report.service_time, report.load) == \
        (totals["length"], totals["travel_time"], totals["service_time"], totals["load"])
    assert [(r.number, r.depot, r.node_count, r.legs_completed, r.length, r.travel_time,
             r.service_time, r.load, r.served_nodes) for r in report.routes] == \
        [(r["route"], r["depot"], r["nodes"], r["legs_completed"], r["length"], r["travel_time"],
          r["service_time"], r["load"], r["serves"]) for r in expected["routes"]]
    assert [(d.number, d.load, d.capacity, d.routes) for d in report.open_depots] == \
        [(d["depot"], d["load"], d["capacity"], d["routes"]) for d in expected["open_depots"]]
    assert [(s.node, s.visiting_routes, s.serving_route) for s in report.shared_task_nodes] == \
        [(s["node"], s["visited_by"], s["served_by"]) for s in expected["shared_task_nodes"]]
    assert [(f.kind, f.route, f.position, f.text, f.infeasible) for f in report.findings] == \
        [(f["kind"], f["route"], f["position"], f["text"], f["infeasible"])
         for f in expected["findings"]]


def test_routes_given_as_objects_are_judged_as_the_json_file(city):
    path = REPO / "docs" / "evaluate" / "city_solution.json"
    routes = [lrpcity.Route(r["nodes"], depot=r["depot"], served_nodes=r["serves"]["nodes"],
                            served_sides=[tuple(s) for s in r["serves"]["sides"]])
              for r in json.loads(path.read_text())["routes"]]
    expected = lrpcity.evaluate(city, path).to_dict()
    assert lrpcity.evaluate(city, routes).to_dict() == expected
    assert lrpcity.evaluate(city, lrpcity.Solution(routes)).to_dict() == expected


def test_node_lists_are_judged_as_route_text_without_headers(cli, city):
    # The nodes of a solver's plan, with the depots and served tasks left to the checker.
    lines = (REPO / "docs" / "evaluate" / "city_solution.txt").read_text().splitlines()
    routes = [[int(n) for n in lines[k].split()] for k in range(3, len(lines), 3)]
    lrpcity.Solution(routes).write(cli.folder / "plain.txt")
    assert "depot" not in (cli.folder / "plain.txt").read_text()
    _, expected = command_line_report(cli, cli.folder / "plain.txt")
    assert lrpcity.evaluate(city, routes).to_dict() == expected


def test_the_instance_decides_which_city_is_judged(city):
    # One route from depot 1's node back, on two instances of one seed.
    route = [[9, 8, 9]]
    ours = lrpcity.evaluate(city, route)
    other = lrpcity.evaluate(lrpcity.generate(city.seed, [10, 10, 10, 10, 0, 10, 10, 10]), route)
    assert ours.to_dict() != other.to_dict()


@pytest.mark.parametrize("content, error", [
    (None, lrpcity.InputOutputError),
    ('{"routes": 3}', lrpcity.InputOutputError),
    ("2\r\nroute 1\r\n3\r\n5 x 7\r\n", lrpcity.NumberFormatError),
], ids=["missing", "bad-json", "not-a-number"])
def test_unreadable_solutions_raise_the_command_lines_message(cli, city, content, error):
    name = "plan.json" if content and content.startswith("{") else "plan.txt"
    path = cli.folder / name
    if content is not None:
        path.write_text(content)
    with pytest.raises(error) as raised:
        lrpcity.evaluate(city, path)
    shutil.copy(CITY, cli.folder / "city.dat")
    told = cli(f"evaluate city.dat {name}", expect=1).stderr
    message = str(raised.value)
    assert message.startswith(f"{path}")
    assert f"lrpcity-cli evaluate: {name}" + message.removeprefix(f"{path}") + ";" in told


@pytest.mark.parametrize("solution", [42, "", [["a"]], [None], [[2**40]]],
                         ids=["number", "empty-path", "text-nodes", "none-route", "huge-node"])
def test_what_is_no_solution_is_refused(city, solution):
    with pytest.raises((lrpcity.ArgumentError, lrpcity.InputOutputError)):
        lrpcity.evaluate(city, solution)


def test_a_plan_made_for_another_instance_is_told_of_as_the_command_line_tells(cli):
    cli("generate --seed 1 -o one.dat")
    two = cli.generate((2, (10,) * 8), "two.dat")
    cli("solve one.dat -o plan --json plan.json --iterations 2")
    told = cli("evaluate two.dat plan.json", expect=None).stderr
    assert "warning: plan.json: made for one.dat (seed 1, not 2 of two.dat)" in told
    with pytest.warns(UserWarning, match=r"plan.json: made for one.dat \(seed 1, not 2 of "
                                         r".*two.dat\)"):
        lrpcity.evaluate(lrpcity.read(two), cli.folder / "plan.json")
