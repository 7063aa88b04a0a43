"""examples/experiment.py runs as a user runs it, and its table holds the command line's figures."""

import re
import subprocess
import sys

import matplotlib.image
import pandas

from conftest import REPO


def test_experiment_writes_the_table_and_the_plot(cli):
    run = subprocess.run([sys.executable, str(REPO / "examples" / "experiment.py"),
                          "--cities", "3", "--iterations", "20", "--out", "out"],
                         cwd=cli.folder, capture_output=True, text=True, check=False)
    assert run.returncode == 0, run.stderr
    table = pandas.read_csv(cli.folder / "out" / "results.csv")
    assert list(table["seed"]) == [123456790, 123456791, 123456792]
    for row in table.itertuples():
        cli(f"generate --seed {row.seed} -o city-{row.seed}.dat")
        printed = cli(f"solve city-{row.seed}.dat --iterations 20 -o plan-{row.seed}.txt").stdout
        cost = float(re.search(r"^cost (\S+) ", printed, re.M)[1])
        bound = float(re.search(r"^lower bound (\S+) ", printed, re.M)[1])
        gap = float(re.search(r"; gap (\S+) %$", printed, re.M)[1])
        assert (row.cost, row.lower_bound) == (cost, bound)
        # The example's gap is taken from the figures to the cent, the printed one from
        # the exact ones, then rounded: they may differ in the last printed digit.
        assert abs(row.gap_percent - gap) <= 0.006
        assert round(row.opening + row.vehicles + row.length, 2) == cost
    picture = matplotlib.image.imread(cli.folder / "out" / "gap.png")
    assert picture.shape[0] > 100 and picture.shape[1] > 100
    assert "mean gap" in run.stdout


def snippet(page):
    """The first Python example of a page: its indented lines from `import lrpcity` on."""
    lines = (REPO / page).read_text().splitlines()
    start = lines.index("    import lrpcity")
    block = []
    for line in lines[start:]:
        if line and not line.startswith("    "):
            break
        block.append(line[4:])
    return "\n".join(block).strip() + "\n"


def test_the_documented_examples_print_what_they_say(cli):
    # Each page's snippet ends its print line with the figure it prints, as a comment.
    for page in ("README.md", "docs/python.md"):
        code = snippet(page)
        said = [line.split("#")[-1].strip() for line in code.splitlines() if line.startswith("print(")]
        run = subprocess.run([sys.executable, "-c", code], cwd=cli.folder, capture_output=True,
                             text=True, check=False)
        assert run.returncode == 0, f"{page}: {run.stderr}"
        assert run.stdout.splitlines() == said, page
