"""lrpcity.reference(): the frozen library's instances rebuild to the files its
manifest describes, and every stored best-known plan costs what the table says."""

import hashlib
import importlib

import pytest

import lrpcity


def test_quick_subset_rebuilds_the_frozen_files(tmp_path):
    library = lrpcity.reference(quick=True)
    assert len(library) == 12
    assert set(library.names) <= set(lrpcity.reference().names)
    for name in library:
        path = tmp_path / name
        library.instance(name).write(str(path))
        assert hashlib.sha256(path.read_bytes()).hexdigest() == library.sha256[name], name


def test_best_known_plans_cost_what_the_table_says():
    library = lrpcity.reference(quick=True)
    assert library.best_known, "the installed table is empty"
    for name, row in library.best_known.items():
        city = library.instance(name)
        for form in ("txt", "json"):
            if form == "txt" and row["routes"] > 50:
                continue  # beyond the route text: kept as JSON alone
            report = lrpcity.evaluate(city, library.plan_path(name, form))
            assert report.feasible, (name, form)
            assert report.cost.total == pytest.approx(row["cost"], abs=0.001), (name, form)
        assert row["lower_bound"] <= row["cost"]


def test_unknown_name_is_an_lrpcity_error():
    with pytest.raises(lrpcity.Error, match="not an instance of lrpcity-ref"):
        lrpcity.reference().instance("city-1.dat")


def test_the_table_is_read_by_the_command_lines_reader(tmp_path):
    """One reader: the figures come typed from it, and a table it refuses is an lrpcity.Error."""
    library = lrpcity.reference()
    rows = library.best_known
    optimal = [name for name, row in rows.items() if row["proven_optimal"]]
    assert optimal and all(rows[n]["lower_bound"] == rows[n]["cost"] for n in optimal)
    assert all(row["lower_bound"] < row["cost"] for n, row in rows.items() if n not in optimal)
    installed = importlib.import_module("lrpcity.reference")._DATA + "/best-known.csv"
    lines = open(installed, encoding="utf-8").read().splitlines()
    fields = lines[1].split(",")
    fields[12] = "-99.00"  # a gap its cost and bound do not give
    edited = tmp_path / "best-known.csv"
    edited.write_text("\n".join([lines[0], ",".join(fields)]) + "\n", encoding="utf-8")
    with pytest.raises(lrpcity.Error, match=r"best-known.csv:2: gap_percent: expected"):
        lrpcity.read_best_known(str(edited))
