"""Shared fixtures: the command line to compare with, and the repository's sample files.

The tests import `lrpcity` as installed (cmake --install build --component python);
PYTHONPATH=build/python runs them against the build tree instead. The command
line is build/lrpcity-cli, or the one named by --cli.
"""

import json
import os
import shlex
import subprocess
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]

# The bound cache is the user's own: the tests name theirs where they use one.
os.environ["LRPCITY_BOUND_CACHE"] = "off"

# Cities the tests use: (seed, sliders). The largest has 441 nodes and 1240 arcs.
DEFAULT_CITY = (123456790, (10,) * 8)
ONE_WAY_FREE_CITY = (123456790, (10, 10, 10, 10, 0, 10, 10, 10))
LARGEST_CITY = (123456833, (20, 20, 20, 20, 20, 10, 10, 10))


def pytest_addoption(parser):
    parser.addoption("--cli", default=str(REPO / "build" / "lrpcity-cli"),
                     help="the lrpcity-cli whose results the module must match")


class Cli:
    """Runs lrpcity-cli in a folder and returns its exit status and both streams."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder

    def __call__(self, arguments, expect=0):
        run = subprocess.run([self.program, *shlex.split(arguments)], cwd=self.folder,
                             capture_output=True, text=True, check=False)
        if expect is not None:
            assert run.returncode == expect, f"lrpcity-cli {arguments}\n{run.stderr}"
        return run

    def json(self, arguments, expect=0):
        return json.loads(self(arguments, expect).stdout)

    def generate(self, city, name):
        seed, sliders = city
        self(f"generate --seed {seed} --sliders {','.join(map(str, sliders))} -o {name}")
        return self.folder / name


@pytest.fixture
def cli(request, tmp_path):
    program = Path(request.config.getoption("--cli")).resolve()
    if not program.is_file():
        pytest.fail(f"{program} is missing: build lrpcity-cli first, or pass --cli")
    return Cli(str(program), tmp_path)


def sliders_option(city):
    return "--sliders " + ",".join(map(str, city[1]))
