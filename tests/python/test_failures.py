"""Every failure reaches Python as an lrpcity.Error, and paths go to the system as open() passes them."""

import os
import threading

import pytest

import lrpcity
from conftest import DEFAULT_CITY


@pytest.fixture(scope="module")
def city():
    return lrpcity.generate(DEFAULT_CITY[0])


# Numbers too large for any C++ type: named refusals, not RuntimeError,
# OverflowError or the ValueError Python raises for spelling a huge int.
@pytest.mark.parametrize("call, named", [
    (lambda city: lrpcity.solve(city, iterations=10**30), "iterations"),
    (lambda city: lrpcity.solve(city, iterations=-10**30), "iterations"),
    (lambda city: lrpcity.solve(city, time_limit=10**400), "time_limit"),
    (lambda city: lrpcity.solve(city, cpu_time_limit=-10**400), "cpu_time_limit"),
    (lambda city: lrpcity.solve(city, seed=10**5000), "seed"),
    (lambda city: lrpcity.solve(city, depots=[10**30]), "depots"),
    (lambda city: lrpcity.generate(10**5000), "seed"),
    (lambda city: lrpcity.generate(1, [10**30] * 8), "sliders"),
    (lambda city: lrpcity.evaluate(city, [[10**30, 1]]), "nodes"),
    (lambda city: lrpcity.Route([1, 2, 1], depot=1, served_nodes=[2**31]), "served_nodes"),
    (lambda city: lrpcity.Route([1, 2, 1], depot=2**40), "depot"),
    (lambda city: lrpcity.gap_percent(1e300, 1.0), "cost"),
    (lambda city: lrpcity.gap_percent(1.0, float("nan")), "reference"),
], ids=["iterations", "negative-iterations", "time-limit", "cpu-time-limit", "solve-seed",
        "depots", "generate-seed", "sliders", "route-node", "served-node", "depot", "gap-cost",
        "gap-reference"])
def test_huge_numbers_are_refused_by_name(city, call, named):
    with pytest.raises(lrpcity.ArgumentError, match=f"^{named}: expected ") as raised:
        call(city)
    assert len(str(raised.value)) < 200


NUL_CALLS = [
    ("read", lambda city, name: lrpcity.read(name)),
    ("instance-write", lambda city, name: city.write(name)),
    ("plan-write", lambda city, name: lrpcity.Solution([[1, 2, 1]]).write(name)),
    ("evaluate", lambda city, name: lrpcity.evaluate(city, name)),
    ("list-set", lambda city, name: lrpcity.list_set(name)),
]


@pytest.mark.parametrize("name", ["a\x00b.dat", "out.txt\x00.json", b"a\x00b.dat"],
                         ids=["inside", "before-extension", "bytes"])
@pytest.mark.parametrize("call", [c for _, c in NUL_CALLS], ids=[n for n, _ in NUL_CALLS])
def test_a_path_with_a_nul_is_refused_as_open_refuses_it(tmp_path, monkeypatch, city, name, call):
    monkeypatch.chdir(tmp_path)
    city.write("a")
    with pytest.raises(ValueError):
        open(name, "rb")
    with pytest.raises(lrpcity.ArgumentError, match="NUL") as raised:
        call(city, name)
    assert isinstance(raised.value, ValueError)
    # Nothing read or written under the name cut short.
    assert sorted(os.listdir(tmp_path)) == ["a"]


def test_names_os_listdir_gives_back_name_their_files(tmp_path, city):
    # A name that is not UTF-8: os.listdir escapes its byte as a surrogate.
    city.write(tmp_path / "plain.dat")
    os.rename(tmp_path / "plain.dat", os.path.join(os.fsencode(tmp_path), b"city-\xff.dat"))
    [listed] = os.listdir(tmp_path)
    assert listed == "city-\udcff.dat"

    with pytest.warns(UserWarning) as told:
        read = lrpcity.read(tmp_path / listed)
    assert read == city and read.path == str(tmp_path / listed)
    # A warning names the file in UTF-8 (its odd byte as \xff): it must reach
    # logs and pytest's workers.
    assert "city-\\xff.dat" in str(told[0].message)
    str(told[0].message).encode("utf-8")
    assert lrpcity.read(os.fsencode(tmp_path / listed)) == city
    plan = lrpcity.solve(read, iterations=2)
    plan.write(tmp_path / "plan-\udcff.json")
    assert os.path.exists(os.path.join(os.fsencode(tmp_path), b"plan-\xff.json"))
    assert lrpcity.evaluate(read, tmp_path / "plan-\udcff.json").feasible
    # The message names the file as Python spells it.
    with pytest.raises(lrpcity.InputOutputError) as raised:
        lrpcity.read(tmp_path / "gone-\udcff.dat")
    assert str(raised.value).startswith(str(tmp_path / "gone-\udcff.dat") + ": ")
