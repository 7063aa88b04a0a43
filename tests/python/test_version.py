"""One version everywhere it shows: the build, both programs' --version, the module, the docs."""

import re

import lrpcity
from conftest import REPO


def test_every_place_shows_the_build_version(cli):
    cmake = (REPO / "CMakeLists.txt").read_text()
    version = re.search(r"^project\(lrpcity VERSION (\S+) ", cmake, re.M)[1]
    assert lrpcity.__version__ == version
    assert lrpcity.version_text.split()[0] == version
    assert cli("--version").stdout.split()[1] == version
    assert re.search(r'^version: "(.*)"$', (REPO / "CITATION.cff").read_text(), re.M)[1] == version
    changes = (REPO / "CHANGELOG.md").read_text()
    assert re.search(r"^## (\S+)", changes, re.M)[1] == version
    assert lrpcity.generate(1).to_dict()["program_version"] == version
