"""solve() from Python finds the command line's plan and checks it the same way."""

import json
import os
import re
import signal
import threading
import time

import pytest

import lrpcity
from conftest import DEFAULT_CITY, LARGEST_CITY, ONE_WAY_FREE_CITY, sliders_option


@pytest.mark.parametrize("city, options, keywords", [
    (DEFAULT_CITY, "--iterations 60", dict(iterations=60)),
    (ONE_WAY_FREE_CITY, "--iterations 40 --seed 7 --depots 3,6,7",
     dict(iterations=40, seed=7, depots=[3, 6, 7])),
    (LARGEST_CITY, "--iterations 10 --seed 2", dict(iterations=10, seed=2)),
    (DEFAULT_CITY, "--iterations 30 --param acceptance=0.01 --param neighbours=10",
     dict(iterations=30, params={"acceptance": 0.01, "neighbours": 10})),
], ids=["default", "one-way-free-three-depots", "largest", "parameters"])
def test_plan_and_figures_are_the_command_lines(cli, city, options, keywords):
    cli.generate(city, "city.dat")
    printed = cli(f"solve city.dat {sliders_option(city)} {options} -o cli.txt --json cli.json")
    solution = lrpcity.solve(lrpcity.read(cli.folder / "city.dat", city[1]), **keywords)
    solution.write(cli.folder / "py.txt")
    solution.write(cli.folder / "py.json")
    solution.write(cli.folder / "py-json.dat", form="json")

    assert (cli.folder / "py.txt").read_bytes() == (cli.folder / "cli.txt").read_bytes()
    # The whole JSON file as `solve --json` writes it, instance and record
    # included; only the clocks and the program's name differ.
    ours, theirs = (json.loads((cli.folder / name).read_text()) for name in ("py.json", "cli.json"))
    assert without_clocks(ours) == without_clocks(theirs)
    assert (cli.folder / "py-json.dat").read_bytes() == (cli.folder / "py.json").read_bytes()
    version = re.compile(r" (\d+\.\d+) ")
    assert (version.search(ours["run"]["program_version"])[1] ==
            version.search(theirs["run"]["program_version"])[1] == lrpcity.__version__)
    record = solution.record
    assert record.to_dict() == ours["run"]
    cost = re.search(r"^cost (\S+) = opening (\S+) \+ vehicles (\S+) \((\d+) routes?\) "
                     r"\+ length (\S+)$", printed.stdout, re.M)
    assert (record.cost, record.opening_cost, record.vehicle_cost, record.routes,
            record.length) == (float(cost[1]), float(cost[2]), float(cost[3]), int(cost[4]),
                               float(cost[5]))
    bound = re.search(r"^lower bound (\S+) .*; gap (\S+) %$", printed.stdout, re.M)
    assert (record.lower_bound, record.gap_percent) == (float(bound[1]), float(bound[2]))
    # Python's gap is the one every table shows, from the same function.
    assert lrpcity.gap_percent(record.cost, record.lower_bound) == pytest.approx(
        record.gap_percent, abs=0.005)
    assert record.rounds == keywords["iterations"] and len(solution) == int(cost[4])
    report = lrpcity.evaluate(lrpcity.generate(*city), solution)
    assert report.feasible and report.cost.total == record.cost
    assert record.open_depots == [d.number for d in report.open_depots]
    for route in solution:
        assert route.depot in keywords.get("depots", range(1, 51))
        assert route.served_nodes is not None and route.served_sides is not None


def without_clocks(solution):
    """A JSON solution without what the machine or the program changes: seconds, program name."""
    run = solution["run"]
    effort = {k: v for k, v in run["effort"].items() if not k.endswith("_seconds")}
    trace = [{k: v for k, v in p.items() if k != "seconds"} for p in run["trace"]]
    operators = [{k: v for k, v in o.items() if k != "wall_seconds"} for o in run["operators"]]
    kept = {k: v for k, v in run.items() if k != "program_version"}
    return {**solution, "run": {**kept, "effort": effort, "trace": trace,
                                "operators": operators}}


def test_record_has_the_results_tables_names_and_nulls_for_unset_settings():
    record = lrpcity.solve(lrpcity.generate(DEFAULT_CITY[0]), iterations=3).record
    columns = ("feasible cost opening_cost vehicle_cost length routes open_depots lower_bound "
               "gap_percent rounds stopped_by first_feasible_round best_round wall_seconds "
               "cpu_seconds first_feasible_seconds best_seconds").split()
    for column in columns:
        assert getattr(record, column) is not None, column
    assert (record.time_limit, record.cpu_time_limit, record.iterations, record.depots) == (
        None, None, 3, None)
    assert record.to_dict()["settings"]["time_limit"] is None
    assert record.feasible and record.stopped_by == "rounds"


def test_bound_cache_is_shared_with_the_command_line(cli):
    cli.generate(DEFAULT_CITY, "city.dat")
    cli("solve city.dat --iterations 5 -o cli.txt --bound-cache cache")
    city = lrpcity.read(cli.folder / "city.dat")
    cached = lrpcity.solve(city, iterations=5, bound_cache=cli.folder / "cache")
    assert (cached.record.bound_source, cached.record.bound_seconds) == ("cache", 0)
    fresh = lrpcity.solve(city, iterations=5, bound_cache=False)
    assert fresh.record.bound_source == "computed" and fresh.record.bound_seconds > 0
    assert fresh.record.lower_bound == cached.record.lower_bound
    cached.write(cli.folder / "py.txt")
    assert (cli.folder / "py.txt").read_bytes() == (cli.folder / "cli.txt").read_bytes()
    # Another bound_nodes misses; a folder that cannot be made warns, and the plan comes all the same.
    with pytest.warns(RuntimeWarning, match="bounds not kept in the cache"):
        other = lrpcity.solve(city, iterations=5, params={"bound_nodes": 0},
                              bound_cache=cli.folder / "city.dat" / "cache")
    assert other.record.bound_source == "computed"


@pytest.mark.parametrize("keywords, named", [
    (dict(time_limit=0), "time_limit"), (dict(time_limit=-1), "time_limit"),
    (dict(time_limit=float("nan")), "time_limit"), (dict(time_limit=float("inf")), "time_limit"),
    (dict(time_limit=86400.5), "time_limit"), (dict(time_limit="1"), "time_limit"),
    (dict(iterations=0), "iterations"), (dict(iterations=10**9 + 1), "iterations"),
    (dict(iterations=1.5), "iterations"), (dict(iterations=True), "iterations"),
    (dict(seed=-1), "seed"), (dict(seed=2**32), "seed"), (dict(seed="1"), "seed"),
    (dict(depots=[0]), "depots"), (dict(depots="1,2"), "depots"),
    (dict(cpu_time_limit=0), "cpu_time_limit"), (dict(cpu_time_limit=float("nan")),
                                                  "cpu_time_limit"),
    (dict(params={"nope": 1}), "params"), (dict(params={"acceptance": 2}), "params"),
    (dict(params={"acceptance": "0.1"}), "params"), (dict(params=[("acceptance", 0.1)]), "params"),
    (dict(bound_cache=True), "bound_cache"), (dict(bound_cache=""), "bound_cache"),
    (dict(bound_cache=3), "bound_cache"),
])
def test_bad_settings_are_refused_by_name(keywords, named):
    with pytest.raises(lrpcity.ArgumentError, match=f"^{named}: "):
        lrpcity.solve(lrpcity.generate(DEFAULT_CITY[0]), **keywords)


def test_settings_at_their_limits_are_taken():
    city = lrpcity.generate(DEFAULT_CITY[0])
    assert lrpcity.solve(city, iterations=1, seed=2**32 - 1, depots=[3, 4, 6]).record.seed == 2**32 - 1
    assert lrpcity.solve(city, time_limit=86400, iterations=1).record.rounds == 1
    assert lrpcity.solve(city, time_limit=0.001).record.time_limit == 0.001
    cpu_limited = lrpcity.solve(city, cpu_time_limit=0.2).record
    assert (cpu_limited.time_limit, cpu_limited.stopped_by) == (None, "cpu_time")


def test_rounds_of_a_time_stopped_run_are_the_rounds_searched(tmp_path):
    # No round limit was set: the count is the search's, never the setting's,
    # and it bounds every round the record names.
    city = lrpcity.generate(DEFAULT_CITY[0])
    for limit in (2, 4, 8):  # the bound's relaxation comes first: a busy machine needs longer
        timed = lrpcity.solve(city, time_limit=limit)
        if timed.record.rounds >= 2:
            break
    record = timed.record
    assert (record.stopped_by, record.iterations, record.time_limit) == ("wall_time", None, limit)
    assert record.rounds >= 2
    assert record.first_feasible_round <= record.best_round <= record.rounds
    assert all(round_ <= record.rounds for _, round_, _ in record.trace)
    assert record.trace[-1][1] == record.best_round
    timed.write(tmp_path / "timed.json")
    written = json.loads((tmp_path / "timed.json").read_text())["run"]
    assert written["effort"]["rounds"] == record.rounds and written["settings"]["iterations"] is None
    # Rounds counted one by one: a run limited to that many rounds is stopped
    # by them, unless its plan reaches the bound first (a round limit and a
    # time limit schedule the search differently, so it may find what the
    # timed run did not).
    counted = lrpcity.solve(city, iterations=record.rounds).record
    if counted.stopped_by == "optimal":
        assert counted.rounds < record.rounds and counted.cost - counted.lower_bound < 0.1
    else:
        assert (counted.rounds, counted.stopped_by) == (record.rounds, "rounds")


def test_depot_the_instance_lacks_is_told_as_the_command_line_tells_it(cli):
    cli.generate(DEFAULT_CITY, "city.dat")
    told = cli("solve city.dat --depots 2,7 -o plan.txt", expect=2).stderr
    with pytest.raises(lrpcity.ArgumentError) as raised:
        lrpcity.solve(lrpcity.generate(DEFAULT_CITY[0]), depots=[2, 7])
    assert str(raised.value) == "depots: depot 7 is not in the instance, which has 6"
    assert "--" + str(raised.value) in told


def test_no_feasible_plan_raises():
    # Depot 1 alone holds 845 of the 8684 units to serve.
    with pytest.raises(lrpcity.SolveError, match="^seed 123456790: no feasible solution found$"):
        lrpcity.solve(lrpcity.generate(DEFAULT_CITY[0]), iterations=5, depots=[1])


def test_other_threads_run_while_it_searches():
    city = lrpcity.generate(*LARGEST_CITY)
    worker = threading.Thread(target=lrpcity.solve, args=(city,), kwargs=dict(time_limit=1.5))
    worker.start()
    time.sleep(0.3)  # the worker takes the GIL and starts searching
    steps = 0
    while worker.is_alive():
        steps += 1
    # A search holding the GIL would let this loop start only once it has ended.
    assert steps > 1000


def test_interrupt_stops_the_search():
    city = lrpcity.generate(*LARGEST_CITY)
    timer = threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            lrpcity.solve(city, time_limit=60)
    finally:
        timer.cancel()


def test_interrupt_ends_the_relaxations_helper_at_once():
    # Without the relaxation's start, one round is soon over and the lower
    # bound's relaxation (a second or more on this city) runs after it.
    city = lrpcity.generate(*LARGEST_CITY)
    sent = []
    timer = threading.Timer(0.6, lambda: (sent.append(time.monotonic()),
                                          os.kill(os.getpid(), signal.SIGINT)))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            lrpcity.solve(city, iterations=1, params={"relaxation_start": 0})
    finally:
        timer.cancel()
    assert sent and time.monotonic() - sent[0] < 0.5
