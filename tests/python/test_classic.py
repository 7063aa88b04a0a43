"""Classic benchmark files read from Python through the command line's loader:
the same tables, costs, plans, pictures and refusals as `lrpcity-cli`."""

import json
import pickle

import pytest

import lrpcity

# Depots 1 (0, 0) and 2 (20, 0); customers 3, 4, 5 at (0, 4), (3, 4), (3, 0),
# demand 3 each; vehicle 6; route cost 1000; integer legs. The optimum is
# 8800.00: depot 1 (5000) with {3, 4} (1200) and {5} (600).
HAND = ("3\r\n2\r\n\r\n0 0\r\n20 0\r\n\r\n0 4\r\n3 4\r\n3 0\r\n\r\n6\r\n\r\n100\r\n100\r\n\r\n"
        "3\r\n3\r\n3\r\n\r\n5000\r\n1000\r\n\r\n1000\r\n\r\n0\r\n")
OPTIMUM = "2\nRoute 1 depot 1 serves 3 4\n4\n1 3 4 1\nRoute 2 depot 1 serves 5\n3\n1 5 1\n"
POINTS = "2\n1\n0 0\n1 1\n2 2\n"
REST = "10\n50\n3\n4\n100\n0\n0\n"


@pytest.fixture
def hand(cli):
    (cli.folder / "hand.dat").write_text(HAND, newline="")
    (cli.folder / "plan.txt").write_text(OPTIMUM)
    return cli.folder / "hand.dat"


def test_tables_are_the_files_points_and_the_problems_records(hand):
    instance = lrpcity.read(hand)
    assert instance.format == "classic"
    assert list(instance.nodes["number"]) == [1, 2, 3, 4, 5]
    assert list(zip(instance.nodes["x"], instance.nodes["y"])) == [
        (0, 0), (20, 0), (0, 4), (3, 4), (3, 0)]
    assert list(instance.task_nodes["node"]) == [3, 4, 5]
    assert list(instance.depots["opening_cost"]) == [5000.0, 1000.0]
    assert instance.vehicle == {"capacity": 6, "range": None, "cost": 1000.0}
    # A leg each way between every two nodes; 1 -> 4 is 100 x 5.
    arcs = instance.arcs
    assert len(arcs["number"]) == 5 * 4
    leg = [a for a in range(20) if (arcs["from"][a], arcs["to"][a]) == (1, 4)]
    assert arcs["length"][leg[0]] == 500.0


def test_evaluate_and_solve_give_the_command_lines_figures(cli, hand):
    instance = lrpcity.read(hand)
    report = cli.json("evaluate hand.dat plan.txt --json")
    mine = lrpcity.evaluate(instance, cli.folder / "plan.txt")
    assert (mine.cost.total, mine.cost.opening, mine.feasible) == (8800.0, 5000.0, True)
    assert mine.cost.total == report["cost"]["total"]
    solved = lrpcity.solve(instance, iterations=50, bound_cache=False)
    assert lrpcity.evaluate(instance, solved).cost.total == 8800.0
    solved.write(cli.folder / "solved.json")
    written = json.loads((cli.folder / "solved.json").read_text())
    assert written["instance"]["format"] == "classic", written["instance"]


def test_pickled_instance_is_the_file_read_again(hand):
    instance = lrpcity.read(hand)
    again = pickle.loads(pickle.dumps(instance))
    assert again == instance and hash(again) == hash(instance)
    assert again.format == "classic" and lrpcity.evaluate(again, [[1, 5, 1], [1, 3, 4, 1]]).cost.total == 8800.0
    hand.write_text(HAND.replace("5000", "5001"), newline="")
    with pytest.raises(lrpcity.InputOutputError, match="changed since"):
        pickle.loads(pickle.dumps(instance))


# Each hostile file gets the same verdict from Python as from the command
# line: refused with the same words, or read alike.
@pytest.mark.parametrize("name, text, forced", [
    ("empty", "", "classic"),
    ("negative demand", POINTS + "10\n50\n-3\n4\n100\n0\n0\n", None),
    ("non-numeric demand", POINTS + "10\n50\n3\nfour\n100\n0\n0\n", None),
    ("missing flag", POINTS + "10\n50\n3\n4\n100\n0\n", None),
    ("demand above every vehicle", POINTS + "10\n50\n3\n11\n100\n0\n0\n", None),
    ("counts that do not match", "3\n1\n0 0\n1 1\n2 2\n" + REST, None),
    ("trailing garbage", POINTS + REST + "EOF\n", None),
    ("byte-order mark", "\ufeff" + POINTS + REST, None),
    ("CR alone", POINTS.replace("\n", "\r") + REST, None),
    ("NUL byte", POINTS + "10\n50\n3\0\n4\n100\n0\n0\n", None),
    ("a point at 1e308", "2\n1\n0 1e308\n1 1\n2 2\n" + REST, None),
    ("a city's seed line forced as classic", "123456790\nName = x\n", "classic"),
    ("a benchmark file forced as a city", POINTS + REST, "city"),
])
def test_hostile_files_get_the_command_lines_verdict(cli, name, text, forced):
    (cli.folder / "bad.dat").write_text(text, newline="")
    (cli.folder / "plan.txt").write_text("1\nRoute 1 depot 1 serves 2\n3\n1 2 1\n")
    forcing = f" --format {forced}" if forced else ""
    run = cli(f"evaluate bad.dat plan.txt{forcing}", expect=1)
    with pytest.raises(lrpcity.Error) as raised:
        lrpcity.read(cli.folder / "bad.dat", format=forced)
    said = str(raised.value)
    assert said.startswith(str(cli.folder / "bad.dat")) or said.startswith("bad.dat"), said
    detail = said.split(": ", 1)[1]
    if forced == "city":  # the body check's advice is worded for each side; the finding is one
        detail = detail.split(" the rebuilt")[0]
    assert detail in run.stderr, f"{name}: Python says {said!r}, the command line {run.stderr!r}"


@pytest.mark.parametrize("keywords, refused, says", [
    (dict(format="csv"), lrpcity.ArgumentError, "format"),
    (dict(format=1), lrpcity.ArgumentError, "format"),
    (dict(sliders=[10] * 8), lrpcity.ArgumentError, "has no sliders"),
])
def test_bad_read_arguments_are_refused_by_name(hand, keywords, refused, says):
    with pytest.raises(refused, match=says):
        lrpcity.read(hand, **keywords)


@pytest.mark.parametrize("what", ["seed", "sliders", "blocks"])
def test_what_only_a_city_has_is_refused_by_name(hand, what):
    with pytest.raises(lrpcity.InputOutputError, match="classic benchmark file has no"):
        getattr(lrpcity.read(hand), what)
    for call in (lambda i: i.write(hand.with_name("out.dat")), lambda i: i.to_dict(),
                 lambda i: i.to_networkx()):
        with pytest.raises(lrpcity.InputOutputError, match="classic benchmark file has no"):
            call(lrpcity.read(hand))
    assert not hand.with_name("out.dat").exists()


@pytest.mark.skipif(not hasattr(lrpcity, "render"), reason="built without the GUI")
@pytest.mark.parametrize("picture, options", [
    ("hand.svg", "--style paper"), ("hand.png", "--style paper --dpi 72"), ("hand.html", ""),
])
def test_render_draws_what_the_command_line_draws(cli, hand, picture, options):
    cli(f"render hand.dat --solution plan.txt {options} -o cli-{picture}")
    keywords = dict(style="paper", dpi=72) if "dpi" in options else {}
    lrpcity.render(lrpcity.read(hand), cli.folder / "plan.txt", path=cli.folder / picture,
                   **keywords)
    assert (cli.folder / picture).read_bytes() == (cli.folder / f"cli-{picture}").read_bytes()


@pytest.mark.skipif(not hasattr(lrpcity, "render"), reason="built without the GUI")
def test_render_refuses_the_window_look_and_sectors(hand):
    instance = lrpcity.read(hand)
    with pytest.raises(lrpcity.ArgumentError, match="no streets to draw"):
        lrpcity.render(instance, path=hand.with_name("w.png"), style="window")
    with pytest.raises(lrpcity.ArgumentError, match="no street sides"):
        lrpcity.render(instance, path=hand.with_name("s.png"), sectors=hand)
    assert not hand.with_name("w.png").exists() and not hand.with_name("s.png").exists()
