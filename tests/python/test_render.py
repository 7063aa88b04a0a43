"""render() draws what `lrpcity-cli render` draws, byte for byte."""

import json
import os
import shutil
import subprocess
import sys
import threading

import pytest

import lrpcity
from conftest import REPO

CITY = REPO / "docs" / "render" / "city.dat"
TEXT_PLAN = REPO / "docs" / "evaluate" / "city_solution.txt"   # with header hints
JSON_PLAN = REPO / "docs" / "evaluate" / "city_solution.json"
FEW_ROUTES = REPO / "docs" / "render" / "city_solution.txt"
SECTORS = REPO / "docs" / "render" / "city_sectors.txt"


@pytest.fixture(scope="module")
def city():
    return lrpcity.read(CITY)


@pytest.fixture
def files(cli):
    for source in (CITY, TEXT_PLAN, JSON_PLAN, SECTORS):
        shutil.copy(source, cli.folder / source.name)
    shutil.copy(FEW_ROUTES, cli.folder / "few_routes.txt")
    return cli.folder


@pytest.mark.parametrize("options, keywords, picture", [
    ("--solution city_solution.json --style paper --labels all --title 'From a plan'",
     dict(solution="city_solution.json", labels="all", title="From a plan"), "plan.svg"),
    ("--solution city_solution.txt --style paper --dpi 90 --width-cm 12",
     dict(solution="city_solution.txt", dpi=90, width_cm=12), "plan.png"),
    ("--solution few_routes.txt --sectors city_sectors.txt --data",
     dict(solution="few_routes.txt", sectors="city_sectors.txt", style="window", data=True),
     "window.png"),
    ("--zoom 1,5 --node-radius 15", dict(style="window", zoom="1,5", node_radius=15),
     "window.svg"),
    ("--sectors city_sectors.txt", dict(style="window", sectors="city_sectors.txt"), "w.bmp"),
], ids=["paper-svg-json", "paper-png-text", "window-png", "window-svg-zoom", "window-bmp"])
def test_picture_is_the_command_lines(cli, files, city, options, keywords, picture):
    printed = cli(f"render city.dat {options} -o cli-{picture}").stdout
    keywords = {k: (str(files / v) if k in ("solution", "sectors") else v)
                for k, v in keywords.items()}
    size = lrpcity.render(city, path=files / picture, **keywords)
    assert (files / picture).read_bytes() == (files / f"cli-{picture}").read_bytes()
    assert printed == f"cli-{picture} ({size})\n"


def test_routes_in_memory_are_drawn_as_their_file(files, city):
    routes = [lrpcity.Route(r["nodes"], depot=r["depot"], served_nodes=r["serves"]["nodes"],
                            served_sides=[tuple(s) for s in r["serves"]["sides"]])
              for r in json.loads(JSON_PLAN.read_text())["routes"]]
    lrpcity.render(city, JSON_PLAN, path=files / "from-file.svg")
    lrpcity.render(city, lrpcity.Solution(routes), path=files / "from-memory.svg")
    assert (files / "from-memory.svg").read_bytes() == (files / "from-file.svg").read_bytes()


@pytest.mark.parametrize("keywords, named", [
    (dict(path="city.gif"), "path"),
    (dict(style="print"), "style"),
    (dict(data=True), "data"), (dict(zoom=2), "zoom"), (dict(node_radius=10), "node_radius"),
    (dict(style="window", width_cm=10), "width_cm"), (dict(style="window", dpi=100), "dpi"),
    (dict(style="window", labels="all"), "labels"), (dict(style="window", title="x"), "title"),
    (dict(width_cm=2.9), "width_cm"), (dict(width_cm=100.5), "width_cm"),
    (dict(width_cm=float("nan")), "width_cm"), (dict(width_cm="16"), "width_cm"),
    (dict(dpi=35), "dpi"), (dict(dpi=1201), "dpi"), (dict(dpi=300.0), "dpi"),
    (dict(labels="some"), "labels"), (dict(title=3), "title"),
    (dict(style="window", zoom="big"), "zoom"), (dict(style="window", node_radius=0), "node_radius"),
    (dict(style="window", solution=[[9, 8, 9]]), "solution"),
    (dict(style="window", solution=str(JSON_PLAN)), "solution"),
], ids=lambda value: value if isinstance(value, str) else None)
def test_bad_arguments_are_refused_by_name(tmp_path, city, keywords, named):
    keywords = {"path": "city.png", **keywords}
    keywords["path"] = tmp_path / keywords["path"]
    with pytest.raises(lrpcity.ArgumentError, match=f"^{named}: "):
        lrpcity.render(city, **keywords)
    assert list(tmp_path.iterdir()) == []


def test_limits_of_the_figure_options_are_taken(tmp_path, city):
    for width, dpi in ((3, 36), (100, 1200)):
        lrpcity.render(city, path=tmp_path / "small.svg", width_cm=width, dpi=dpi)
    lrpcity.render(city, path=tmp_path / "zoomed.svg", style="window", zoom=4, node_radius=1)
    lrpcity.render(city, path=tmp_path / "zoomed.svg", style="window", zoom="1,5")


def test_zoom_at_its_limit_goes_as_far_as_the_command_lines(cli, files, city):
    told = cli("render city.dat --zoom 10 -o cli.svg", expect=None)
    try:
        lrpcity.render(city, path=files / "py.svg", style="window", zoom=10)
    except lrpcity.ArgumentError:
        raise
    except lrpcity.Error as error:  # a picture too large to draw, refused as the command line does
        assert told.returncode == 1 and f": {error}".split(": ")[-1] in told.stderr
    else:
        assert told.returncode == 0
        assert (files / "py.svg").read_bytes() == (files / "cli.svg").read_bytes()


@pytest.mark.parametrize("zoom", [float("nan"), 0, -1, 10.01, "10,5", "0", "abc", float("inf"),
                                  10**400, True])
def test_zoom_outside_the_command_lines_range_is_refused_in_english(cli, files, city, zoom):
    with pytest.raises(lrpcity.ArgumentError) as raised:
        lrpcity.render(city, path=files / "z.svg", style="window", zoom=zoom)
    text = str(raised.value)
    assert text.startswith("zoom: expected a number above 0 and at most 10 ")
    assert text.isascii() and "valeur" not in text
    told = cli(f"render city.dat --zoom={zoom} -o cli.svg", expect=2).stderr
    assert text.split(", got")[0].removeprefix("zoom") in told.replace("--zoom", "")
    assert not (files / "z.svg").exists()


def test_render_from_another_thread_is_refused(tmp_path, city):
    raised = []

    def draw():
        try:
            lrpcity.render(city, path=tmp_path / "thread.png")
        except lrpcity.Error as error:
            raised.append(error)

    worker = threading.Thread(target=draw)
    worker.start()
    worker.join()
    [error] = raised
    assert isinstance(error, lrpcity.ThreadError) and isinstance(error, RuntimeError)
    assert "main thread" in str(error)
    assert not (tmp_path / "thread.png").exists()
    lrpcity.render(city, path=tmp_path / "main.png")


def test_routes_the_instance_cannot_drive_are_drawn_with_a_warning(cli, files, city):
    (files / "odd.txt").write_text("1\r\nRoute 1\r\n3\r\n9 1 9\r\n")
    told = cli("render city.dat --solution odd.txt -o cli.png").stderr
    with pytest.warns(UserWarning) as warned:
        lrpcity.render(city, files / "odd.txt", path=files / "odd.png", style="window")
    lines = [str(w.message) for w in warned]
    assert lines and all(f"lrpcity-cli render: warning: odd.txt: {line}\n" in told for line in lines)


@pytest.mark.parametrize("keywords", [dict(solution="missing.txt"), dict(sectors="missing.txt")])
def test_unreadable_overlays_raise_naming_the_file(tmp_path, city, keywords):
    missing = str(tmp_path / "missing.txt")
    with pytest.raises(lrpcity.InputOutputError, match=f"^{missing}: "):
        lrpcity.render(city, path=tmp_path / "city.png", **{k: missing for k in keywords})
    assert not (tmp_path / "city.png").exists()


def test_numbers_do_not_follow_the_programs_locale_which_is_kept(tmp_path, city):
    if "fr_FR.utf8" not in subprocess.run(["locale", "-a"], capture_output=True,
                                          text=True).stdout:
        pytest.skip("the fr_FR.UTF-8 locale is not installed")
    lrpcity.render(city, TEXT_PLAN, path=tmp_path / "c.svg")
    expected = lrpcity.evaluate(city, TEXT_PLAN).to_dict()
    # A program that takes its locale from the environment, where "," is the decimal mark.
    script = (
        "import json, locale, lrpcity\n"
        "locale.setlocale(locale.LC_ALL, '')\n"
        "before = locale.setlocale(locale.LC_ALL, None)\n"
        f"city = lrpcity.read({str(CITY)!r})\n"
        f"lrpcity.render(city, {str(TEXT_PLAN)!r}, path={str(tmp_path / 'fr.svg')!r})\n"
        "assert locale.setlocale(locale.LC_ALL, None) == before, before\n"
        "assert locale.localeconv()['decimal_point'] == ','\n"
        f"print(json.dumps(lrpcity.evaluate(city, {str(TEXT_PLAN)!r}).to_dict()))\n")
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                         env={**os.environ, "LC_ALL": "fr_FR.UTF-8"}, check=False)
    assert run.returncode == 0, run.stderr
    assert json.loads(run.stdout) == expected
    assert (tmp_path / "fr.svg").read_bytes() == (tmp_path / "c.svg").read_bytes()
