"""lrpcity.plots and `python3 -m lrpcity plot`: the numbers behind the plots,
refused tables, the output rules, and the files as a reader opens them
(poppler's pdffonts and pdftoppm, byte-for-byte reruns)."""

import os
import shutil
import stat
import subprocess
import sys
from pathlib import Path

import pytest

import lrpcity

pytest.importorskip("matplotlib")
plots = pytest.importorskip("lrpcity.plots")

HEADER = ("file,seed,sliders,sha256,nodes,arcs,depots,task_nodes,required_sides,status,feasible,"
          "cost,opening_cost,vehicle_cost,length,routes,open_depots,lower_bound,gap_percent,"
          "solution,findings,error")


def table(folder, name, rows):
    """folder/name/results.csv as `evaluate --csv` writes it, holding rows
    (file, nodes, feasible, cost, gap[, sliders[, sha256]])."""
    path = Path(folder) / name
    path.mkdir(parents=True, exist_ok=True)
    lines = [HEADER]
    for file, nodes, feasible, cost, gap, *rest in rows:
        sliders = rest[0] if rest else "10,10,10,10,10,10,10,10"
        sha = rest[1] if len(rest) > 1 else "sha-" + file
        status = feasible if isinstance(feasible, str) else "feasible" if feasible else "infeasible"
        lines.append(f'{file},1,"{sliders}",{sha},{nodes},90,2,10,30,{status},'
                     f'{str(feasible).lower()},{cost},,,,,,,{gap},{file[:-4]}.txt,,')
    (path / "results.csv").write_text("\n".join(lines) + "\n")
    return path / "results.csv"


@pytest.fixture
def two(tmp_path):
    """Two results of one set: ties, a plan only one has, an instance neither solved."""
    a = table(tmp_path, "a", [("city-1.dat", 20, True, 100, 5), ("city-2.dat", 40, True, 200, 10),
                              ("city-3.dat", 60, False, "", ""), ("city-4.dat", 80, False, "", "")])
    b = table(tmp_path, "b", [("city-1.dat", 20, True, 100, 5), ("city-2.dat", 40, True, 100, 2.5),
                              ("city-3.dat", 60, True, 50, 1, "10,10,10,10,0,10,10,10"),
                              ("city-4.dat", 80, False, "", "")])
    return a, b


def test_performance_ratios_at_ties_and_without_a_plan(two):
    # Paths and what lrpcity.read_results returns for them are one.
    ratios = plots.performance_ratios(two)
    assert plots.performance_ratios([lrpcity.read_results(path) for path in two]) == ratios
    inf = float("inf")
    # A tie is best for both; no plan is never within any factor, even where
    # no table has one.
    assert ratios == {"a": [1.0, 2.0, inf, inf], "b": [1.0, 1.0, 1.0, inf]}


def test_tables_of_other_instances_are_refused(tmp_path, two):
    short = table(tmp_path, "short", [("city-1.dat", 20, True, 100, 5)])
    with pytest.raises(lrpcity.Error, match=r"lists other instances than .*city-2.dat only in"):
        plots.profile([two[0], short])
    other = table(tmp_path, "other", [(f"city-{i}.dat", 20, True, 100, 5, "10,10,10,10,10,10,10,10",
                                       "sha-x" if i == 3 else f"sha-city-{i}.dat")
                                      for i in range(1, 5)])
    with pytest.raises(lrpcity.Error, match=r"other/results.csv: city-3.dat is another city"):
        plots.profile([two[0], other])


@pytest.mark.parametrize("rows", [
    [("city-1.dat", 20, True, 100, 5), ("city-1.dat", 20, True, 90, 4)],
    [("city-1.dat", 20, True, "", "")],
    [("city-1.dat", 20, "bogus", 100, 5)],
    [("city-1.dat", -1, True, 100, 5)],
    [("city-1.dat", 9223372036854775807.5, True, 100, 5)],
    [("city-1.dat", 20, True, "nan", 5)],
    [("city-1.dat", 20, True, "1e309", 5)],
    [("city-1.dat", 20, True, 100, "1e309")],
    [("city-1.dat", 20, True, -0.01, 5)],
])
def test_one_reader_gives_one_verdict_on_a_hostile_table(cli, tmp_path, rows):
    """The command line's results table, lrpcity.read_results and the plots
    refuse a table no run writes with one message, naming its file and line."""
    path = table(tmp_path, "bad", rows)
    with pytest.raises(lrpcity.Error) as read:
        lrpcity.read_results(path)
    said = str(read.value)
    assert said.startswith(f"{path}:"), said
    with pytest.raises(lrpcity.Error) as plotted:
        plots.profile([path])
    assert str(plotted.value) == said
    told = cli(f"results table {path}", expect=None)
    assert told.returncode != 0 and said in told.stderr, told.stderr


def test_files_that_are_no_results_are_refused(tmp_path):
    (tmp_path / "plain.csv").write_text("a,b\n1,2\n")
    with pytest.raises(lrpcity.Error, match=r"plain.csv:1: expected the header of a results table"):
        plots.profile([tmp_path / "plain.csv"])
    (tmp_path / "empty").mkdir()
    with pytest.raises(lrpcity.InputOutputError, match=r"empty/results.json: no such file"):
        plots.profile([tmp_path / "empty"])
    (tmp_path / "link").mkdir()
    (tmp_path / "link" / "results.json").symlink_to(
        table(tmp_path, "real", [("city-1.dat", 20, True, 100, 5)]))
    with pytest.raises(lrpcity.InputOutputError, match=r"is a symbolic link"):
        plots.profile([tmp_path / "link"])
    for thing in (3, None, [b"x", 4]):
        with pytest.raises(lrpcity.Error):
            plots.profile(thing)


def records(folder, count=2):
    """JSON plans with a run record's trace, as solve --json writes them."""
    import json

    paths = []
    for index in range(1, count + 1):
        trace = [{"seconds": 0.01 * index, "round": 0, "cost": 120.0 * index},
                 {"seconds": 0.5, "round": 7, "cost": 110.0 * index},
                 {"seconds": 1.25, "round": 30, "cost": 100.0 * index}]
        record = {"routes": [], "run": {"effort": {"wall_seconds": 2.0, "rounds": 50},
                                        "trace": trace}}
        path = Path(folder) / f"city-{index}.json"
        path.write_text(json.dumps(record))
        paths.append(path)
    return paths


def test_a_run_record_giving_a_key_twice_is_refused(tmp_path):
    plan = records(tmp_path, 1)[0]
    text = plan.read_text()
    plan.write_text(text.replace('"run": {', '"run": {"trace": [], ', 1))
    with pytest.raises(lrpcity.Error, match=r'city-1.json: the key "trace" is given twice in one '
                                            r'object'):
        plots.convergence([plan])


def test_a_trace_runs_to_the_end_of_its_run(tmp_path):
    plans = records(tmp_path)
    for x, end in (("seconds", 2.0), ("rounds", 50)):
        figure = plots.convergence(plans, x=x, relative=True, labels=["one", "two"])
        lines = figure.axes[0].get_lines()
        assert [line.get_label() for line in lines] == ["one", "two"]
        # The best plan's cost from its round on, until the run stopped.
        assert list(lines[1].get_xdata()) == ([0.02, 0.5, 1.25, end] if x == "seconds"
                                              else [0, 7, 30, end])
        assert list(lines[1].get_ydata()) == pytest.approx([20.0, 10.0, 0.0, 0.0])


def all_plots(folder, two):
    """Every kind of plot, as (name, function taking an output path)."""
    a, b = two
    plans = records(folder)
    return [
        ("profile", lambda out, **k: plots.profile([a, b], out, **k)),
        ("gap", lambda out, **k: plots.gap_by_size([a, b], out, size="nodes", **k)),
        ("reference", lambda out, **k: plots.gap_by_size([a], out, reference=b, **k)),
        ("convergence", lambda out, **k: plots.convergence(plans, out, **k)),
        ("sliders", lambda out, **k: plots.gap_by_sliders([a, b], out, **k)),
    ]


def inked(png):
    """The share of pixels of a PNG that are not white."""
    from matplotlib.image import imread

    pixels = imread(png)
    return float((pixels[..., :3].min(axis=2) < 0.9).mean())


@pytest.mark.skipif(not shutil.which("pdftoppm") or not shutil.which("pdffonts"),
                    reason="poppler-utils is missing")
def test_every_plot_in_every_format_as_poppler_reads_it(tmp_path, two):
    for name, draw in all_plots(tmp_path, two):
        for columns, points in ((1, 252), (2, 515)):
            pdf = tmp_path / f"{name}-{columns}.pdf"
            draw(pdf, columns=columns)
            info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
            assert f"Page size:       {points}" in info, (name, info)
        fonts = subprocess.run(["pdffonts", str(pdf)], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        emb = fonts[0].index("emb")
        assert len(fonts) > 2 and all(line[emb:emb + 3] == "yes" and "TrueType" in line
                                      for line in fonts[2:]), fonts
        subprocess.run(["pdftoppm", "-png", "-r", "50", "-singlefile", str(pdf),
                        str(tmp_path / name)], check=True)
        assert 0.02 < inked(tmp_path / f"{name}.png") < 0.6, name
        draw(tmp_path / f"{name}.svg")
        svg = (tmp_path / f"{name}.svg").read_text()
        assert "<text" not in svg and "<path" in svg, name  # glyphs as shapes
        draw(tmp_path / f"{name}-direct.png")
        assert 0.02 < inked(tmp_path / f"{name}-direct.png") < 0.6, name
    assert not list(tmp_path.glob(".*.part*"))


def test_the_same_bytes_under_source_date_epoch(tmp_path, two, monkeypatch):
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1700000000")
    for name, draw in all_plots(tmp_path, two):
        for extension in ("pdf", "svg", "png"):
            first, second = tmp_path / f"{name}-1.{extension}", tmp_path / f"{name}-2.{extension}"
            draw(first)
            draw(second)
            assert first.read_bytes() == second.read_bytes(), (name, extension)
        assert b"/CreationDate (D:20231114221320Z)" in (tmp_path / f"{name}-1.pdf").read_bytes()


def test_outputs_are_refused_as_every_command_refuses_them(tmp_path, two):
    a, b = two
    out = tmp_path / "fig.pdf"
    out.write_text("old")
    os.chmod(out, 0o640)
    with pytest.raises(lrpcity.InputOutputError, match=r"fig.pdf: exists, and is replaced only with --force"):
        plots.profile([a, b], out)
    assert out.read_text() == "old"
    plots.profile([a, b], out, force=True)
    assert out.read_bytes().startswith(b"%PDF") and stat.S_IMODE(out.stat().st_mode) == 0o640
    # A read-only file stays as it is, mode included, whoever runs the plot
    # (os.access lets root write it), from Python and from the shell.
    os.chmod(out, 0o444)
    kept = out.read_bytes()
    with pytest.raises(lrpcity.InputOutputError, match=r"fig.pdf: is read-only; not replaced"):
        plots.profile([a, b], out, force=True)
    run = python_m(["plot", "profile", str(a), str(b), "-o", str(out), "--force"], tmp_path)
    assert run.returncode == 1 and "is read-only; not replaced" in run.stderr, run.stderr
    assert out.read_bytes() == kept and stat.S_IMODE(out.stat().st_mode) == 0o444
    os.chmod(out, 0o640)
    # An input is never replaced, even with force; nor a folder.
    disguised = tmp_path / "table.svg"
    os.link(a, disguised)
    kept = a.read_text()
    with pytest.raises(lrpcity.InputOutputError, match=r"table.svg: is an input of the plot"):
        plots.profile([a, b], disguised, force=True)
    assert a.read_text() == kept
    (tmp_path / "folder.png").mkdir()
    with pytest.raises(lrpcity.InputOutputError, match=r"folder.png: not a regular file"):
        plots.profile([a, b], tmp_path / "folder.png", force=True)
    for output, expected in (("fig.jpg", r"expected a file name ending in .pdf, .svg or .png"),
                             ("", r"the output file name is empty")):
        with pytest.raises(lrpcity.ArgumentError, match=expected):
            plots.profile([a, b], output)
    with pytest.raises(lrpcity.ArgumentError, match=r"columns: expected 1 or 2"):
        plots.profile([a, b], columns=3)
    with pytest.raises(lrpcity.InputOutputError, match=r"fig.pdf: .*nothing written"):
        plots.profile([a, b], tmp_path / "missing" / "fig.pdf")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["a", "b", "fig.pdf", "folder.png",
                                                          "table.svg"]


def python_m(arguments, cwd):
    env = dict(os.environ, PYTHONPATH=str(Path(lrpcity.__file__).parents[1]))
    return subprocess.run([sys.executable, "-m", "lrpcity", *arguments], cwd=cwd, env=env,
                          capture_output=True, text=True)


def test_python_m_lrpcity_plot_with_results_of_the_command_line(cli, tmp_path):
    """The files solve and evaluate write, plotted from the shell."""
    cheap = "--param bound_nodes=0 --param relaxation_start=0"
    cli("generate --seeds 1..3 -o set")
    cli(f"solve set -o quick --iterations 1 {cheap}")
    cli(f"solve set -o longer --iterations 20 --seed 2 {cheap}")
    cli("evaluate set longer --csv scores.csv")
    for arguments in (["profile", "quick", "longer", "scores.csv", "--labels", "1,20,scores"],
                      ["gap", "quick", "--reference", "longer", "--size", "required_sides"],
                      ["convergence", "longer", "--relative", "--columns", "2"],
                      ["sliders", "quick/results.json", "longer"]):
        run = python_m(["plot", *arguments, "-o", "fig.png"], tmp_path)
        assert run.returncode == 0, (arguments, run.stderr)
        assert run.stdout == "fig.png\n"
        assert 0.02 < inked(tmp_path / "fig.png") < 0.6, arguments
        (tmp_path / "fig.png").unlink()
    run = python_m(["plot", "profile", "quick", "longer", "-o", "fig.pdf"], tmp_path)
    assert run.returncode == 0, run.stderr
    again = python_m(["plot", "profile", "quick", "longer", "-o", "fig.pdf"], tmp_path)
    assert again.returncode == 1
    assert again.stderr == ("python3 -m lrpcity plot profile: fig.pdf: exists, and is replaced "
                            "only with --force (force=True); nothing written\n")
    assert python_m(["plot", "profile", "quick", "longer", "-o", "fig.pdf", "--force"],
                    tmp_path).returncode == 0
    cli("generate --seeds 4..5 -o other")
    cli(f"solve other -o elsewhere --iterations 1 {cheap}")
    mixed = python_m(["plot", "profile", "quick", "elsewhere", "-o", "mixed.pdf"], tmp_path)
    assert mixed.returncode == 1 and "lists other instances than" in mixed.stderr
    for bad in (["plot", "profile", "quick", "-o", "x.pdf", "--columns", "3"],
                ["plot", "pie", "quick", "-o", "x.pdf"],
                ["plot", "profile", "quick"],
                ["plot", "gap", "quick", "-o", "x.gif"]):
        assert python_m(bad, tmp_path).returncode == 2, bad
    assert not (tmp_path / "x.pdf").exists() and not (tmp_path / "mixed.pdf").exists()
    version = python_m(["--version"], tmp_path)
    assert version.returncode == 0 and version.stdout == f"lrpcity {lrpcity.version_text}\n"
