"""lrpcity installs and reads like a Python package: metadata, signatures, hints under mypy --strict."""

import importlib.metadata
import inspect
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import lrpcity
from conftest import REPO

FUNCTIONS = ["generate", "read", "evaluate", "solve", "render", "list_set", "solve_set",
             "evaluate_set", "read_results"]


def build_folder(request):
    return Path(request.config.getoption("--cli")).resolve().parent


@pytest.mark.parametrize("name", FUNCTIONS)
def test_signatures_are_typed(name):
    signature = inspect.signature(getattr(lrpcity, name))
    for parameter in signature.parameters.values():
        assert parameter.annotation is not inspect.Parameter.empty, parameter
        assert "object" not in str(parameter.annotation), parameter
    assert signature.return_annotation is not inspect.Signature.empty
    assert getattr(lrpcity, name).__doc__.strip()


def test_methods_written_in_python_have_signatures():
    assert list(inspect.signature(lrpcity.Solution.write).parameters) == ["self", "path", "form"]
    assert list(inspect.signature(lrpcity.Instance.write).parameters) == ["self", "path"]


def test_mypy_strict_accepts_a_script_using_the_package(tmp_path):
    script = tmp_path / "use.py"
    script.write_text(
        "import lrpcity\n"
        "from lrpcity import __version__\n"
        "city: lrpcity.Instance = lrpcity.generate(1)\n"
        "plan = lrpcity.solve(city, iterations=2)\n"
        "record = plan.record\n"
        "rounds: int = record.rounds if record is not None else 0\n"
        "cost: float = lrpcity.evaluate(city, plan).cost.total\n"
        "x = city.nodes['x'].sum()\n"
        "for route in plan:\n"
        "    depot: int = route.depot\n"
        "version: str = lrpcity.__version__ + __version__\n")
    run = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                          "--cache-dir", os.devnull, str(script)],
                         capture_output=True, text=True, check=False)
    assert run.returncode == 0, run.stdout + run.stderr


def test_columns_are_copies():
    city = lrpcity.generate(1)
    x = city.nodes["x"]
    x[:] = 123456
    assert not (city.nodes["x"] == 123456).any()


def test_installed_package_has_pips_metadata(request, tmp_path):
    """cmake --install into a private folder: importlib.metadata, pip show and pip uninstall know it."""
    build = build_folder(request)
    cache = (build / "CMakeCache.txt").read_text()
    site = re.search(r"^LRPCITY_PYTHON_INSTALL_DIR:PATH=(.*)$", cache, re.M)[1]
    env = {**os.environ, "DESTDIR": str(tmp_path)}
    subprocess.run(["cmake", "--install", str(build), "--component", "python"], env=env,
                   check=True, capture_output=True)
    installed = Path(str(tmp_path) + site)
    version = lrpcity.__version__
    info = installed / f"lrpcity-{version}.dist-info"
    record = (info / "RECORD").read_text().splitlines()
    files = sorted(str(p.relative_to(installed)) for p in installed.rglob("*") if p.is_file())
    assert sorted(line.split(",")[0] for line in record) == files
    assert "lrpcity/__init__.py" in files and "lrpcity/py.typed" in files

    here = {**os.environ, "PYTHONPATH": str(installed)}
    check = ("import importlib.metadata, lrpcity; "
             "print(importlib.metadata.version('lrpcity'), lrpcity.__file__)")
    shown = subprocess.run([sys.executable, "-c", check], env=here, capture_output=True,
                           text=True, check=True, cwd=tmp_path).stdout.split()
    assert shown == [version, str(installed / "lrpcity" / "__init__.py")]
    if subprocess.run([sys.executable, "-m", "pip", "--version"], capture_output=True).returncode:
        pytest.skip("pip is not installed")
    pip = [sys.executable, "-m", "pip", "--disable-pip-version-check"]
    show = subprocess.run(pip + ["show", "lrpcity"], env=here, capture_output=True, text=True,
                          check=True, cwd=tmp_path).stdout
    assert f"Version: {version}" in show and f"Location: {installed}" in show
    # The package imported once, so that its bytecode caches are there too.
    subprocess.run([sys.executable, "-c", "import lrpcity"], env=here, check=True, cwd=tmp_path)
    subprocess.run(pip + ["uninstall", "-y", "--break-system-packages", "lrpcity"], env=here,
                   check=True, capture_output=True, cwd=tmp_path)
    assert list(installed.iterdir()) == []


def test_metadata_of_the_package_imported_when_installed():
    try:
        found = importlib.metadata.version("lrpcity")
    except importlib.metadata.PackageNotFoundError:
        pytest.skip("lrpcity is imported from a build tree, not installed")
    assert found == lrpcity.__version__
