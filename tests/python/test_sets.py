"""A set from Python: listed with its manifest, solved and scored as the command line does it."""

import os
import subprocess
import sys

import pandas
import pytest

import lrpcity


@pytest.fixture
def set_folder(cli):
    cli("generate --seeds 1..3 -o S")
    return cli.folder / "S"


def without_clocks(row):
    return {k: v for k, v in row.items() if not k.endswith("_seconds")}


def test_listing_follows_the_manifest(cli, set_folder):
    listed = lrpcity.list_set(set_folder)
    assert [e["file"] for e in listed] == ["city-1.dat", "city-2.dat", "city-3.dat"]
    assert [e["seed"] for e in listed] == [1, 2, 3]
    assert all(e["sliders"] == (10,) * 8 and len(e["sha256"]) == 64 for e in listed)
    assert lrpcity.read(listed[1]["path"]) == lrpcity.generate(2)
    (set_folder / "manifest.json").unlink()
    bare = lrpcity.list_set(set_folder, sliders=[0] * 8)
    assert [(e["seed"], e["sliders"]) for e in bare] == [(None, (0,) * 8)] * 3


def test_solved_set_is_the_command_lines_files(cli, set_folder):
    cli("solve S -o CLI --iterations 4 --jobs 2")
    results = lrpcity.solve_set(set_folder, cli.folder / "PY", iterations=4, jobs=2)
    assert results.kind == "solve" and len(results) == 3
    assert results.tally["solved"] == 3 and results.tally["failed"] == 0
    for name in ("city-1.txt", "city-2.txt", "city-3.txt"):
        assert (cli.folder / "PY" / name).read_bytes() == (cli.folder / "CLI" / name).read_bytes()
    theirs = lrpcity.read_results(cli.folder / "CLI" / "results.json")
    assert [without_clocks(r) for r in results.rows] == [without_clocks(r) for r in theirs.rows]
    assert results.columns == list(pandas.read_csv(cli.folder / "CLI" / "results.csv").columns)
    # The table as pandas reads the file written, types included.
    frame = results.to_dataframe()
    pandas.testing.assert_frame_equal(frame, pandas.read_csv(cli.folder / "PY" / "results.csv"))
    assert list(frame["cost"]) == [r["cost"] for r in results.rows]
    # A run again keeps what is there, as the command line's does.
    again = lrpcity.solve_set(set_folder, cli.folder / "PY", iterations=4)
    assert again.tally["kept"] == 3 and again.tally["solved"] == 0
    # Other settings into the same folder are refused, naming what differs.
    with pytest.raises(lrpcity.InputOutputError):
        lrpcity.solve_set(set_folder, cli.folder / "PY", iterations=5)


def test_scored_set_is_the_command_lines_table(cli, set_folder):
    cli("solve S -o P --iterations 3")
    (cli.folder / "P" / "city-2.txt").write_text("1\r\nRoute 1\r\n3\r\n1 2 1\r\n")
    (cli.folder / "P" / "city-2.json").unlink()
    told = cli("evaluate S P --csv table.csv", expect=None)
    assert told.returncode != 0
    results = lrpcity.evaluate_set(set_folder, cli.folder / "P", jobs=2)
    assert results.kind == "evaluate"
    assert results.to_csv() == (cli.folder / "table.csv").read_text()
    assert [r["feasible"] for r in results.rows] == [True, False, True]
    assert results.tally["infeasible"] == 1 and results.tally["feasible"] == 2
    assert "city-2" in told.stderr


@pytest.mark.parametrize("keywords, named", [
    (dict(jobs=0), "jobs"), (dict(jobs=10**30), "jobs"), (dict(iterations=0), "iterations"),
    (dict(redo=1), "redo"), (dict(sliders=[1]), "sliders"),
])
def test_bad_set_arguments_are_refused_by_name(cli, set_folder, keywords, named):
    with pytest.raises(lrpcity.ArgumentError, match=f"^{named}: "):
        lrpcity.solve_set(set_folder, cli.folder / "R", **keywords)
    assert not (cli.folder / "R").exists()



def test_set_files_do_not_follow_the_programs_locale(cli, set_folder):
    if "fr_FR.utf8" not in subprocess.run(["locale", "-a"], capture_output=True,
                                          text=True).stdout:
        pytest.skip("the fr_FR.UTF-8 locale is not installed")
    # The set's workers are threads of their own: they too write numbers with a point.
    script = (
        "import locale, sys, lrpcity\n"
        "locale.setlocale(locale.LC_ALL, '')\n"
        "assert locale.localeconv()['decimal_point'] == ','\n"
        "lrpcity.solve_set(sys.argv[1], sys.argv[2], iterations=2, jobs=2)\n")
    run = subprocess.run([sys.executable, "-c", script, str(set_folder), str(cli.folder / "FR")],
                         capture_output=True, text=True, check=False,
                         env={**os.environ, "LC_ALL": "fr_FR.UTF-8"})
    assert run.returncode == 0, run.stderr
    cli("solve S -o C --iterations 2")
    ours, theirs = (lrpcity.read_results(cli.folder / name / "results.csv") for name in ("FR", "C"))
    assert [without_clocks(r) for r in ours.rows] == [without_clocks(r) for r in theirs.rows]
    for name in ("city-1.txt", "city-2.txt", "city-3.txt"):
        assert (cli.folder / "FR" / name).read_bytes() == (cli.folder / "C" / name).read_bytes()
