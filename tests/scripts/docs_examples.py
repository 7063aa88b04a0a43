#!/usr/bin/env python3
"""The examples the docs show, rebuilt from the build under test.

docs/experiments.md: the loop's four commands run as written (with the
build's lrpcity-cli on the PATH), and the table its last command printed, the
"Tables at a glance" table of the same plans and the run record of city-1
compared with what the docs show, but for the seconds (run-dependent) and the
git commit in the program's version. docs/figures.md: the largest city's
recipe run as written in a scratch folder, its route text compared with the
one committed in docs/figures.

Usage: docs_examples.py BUILD_DIR [--write]
--write puts what the build printed into the docs instead of comparing.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
EXPERIMENTS = ROOT / "docs" / "experiments.md"
FIGURES = ROOT / "docs" / "figures.md"
WIDTH = 88  # of a record line, without the block's indent


def run(command, cwd, env):
    done = subprocess.run(["bash", "-c", "set -euo pipefail\n" + command], cwd=cwd, env=env,
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"FAILED (exit {done.returncode}): {command}\n{done.stderr}")
    return done.stdout


def code_block(text, after):
    """The lines of the first indented code block after the line holding `after`:
    (first line number, lines without their indent)."""
    lines = text.split("\n")
    start = next(i for i, line in enumerate(lines) if after in line)
    while not lines[start].startswith("    "):
        start += 1
    end = start
    while end < len(lines) and (lines[end].startswith("    ") or (
            lines[end] == "" and end + 1 < len(lines) and lines[end + 1].startswith("    "))):
        end += 1
    return start, [line[4:] for line in lines[start:end]]


def table_lines(text, after):
    """The Markdown table after the line holding `after`: (first line number, lines)."""
    lines = text.split("\n")
    start = next(i for i, line in enumerate(lines) if after in line) + 1
    while not lines[start].startswith("|"):
        start += 1
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    return start, lines[start:end]


def replaced(text, start, old_count, new_lines):
    lines = text.split("\n")
    lines[start:start + old_count] = new_lines
    return "\n".join(lines)


# The run record as the docs show it: one JSON object, filled to the width,
# with what only takes room left out ("...").
class Raw:
    def __init__(self, text):
        self.text = text


ELIDED = Raw("...")


def form(value, column):
    """Lines of `value` written from `column` on: its items filled line by
    line, a line continued under the first item; an item too long for a line
    of its own is written the same way. The first line has no indent, the
    others theirs."""
    if isinstance(value, Raw):
        return [value.text]
    if not isinstance(value, (dict, list)):
        return [json.dumps(value)]
    if isinstance(value, dict):
        items = [("" if item is ELIDED else json.dumps(key) + ": ", item)
                 for key, item in value.items()]
        opening, closing = "{", "}"
    else:
        items = [("", item) for item in value]
        opening, closing = "[", "]"
    lines, current = [], opening
    inner = column + 1

    def width_of(text):
        return (column if not lines else 0) + len(text)

    for index, (prefix, item) in enumerate(items):
        tail = closing if index == len(items) - 1 else ","
        alone = form(item, 0)
        text = prefix + alone[0] + tail if len(alone) == 1 else None
        separator = "" if current == opening else " "
        if text is not None and width_of(current + separator + text) <= WIDTH:
            current += separator + text
            continue
        if current != opening:
            lines.append(current)
            current, separator = " " * inner, ""
        start = width_of(current)
        if text is not None and start + len(text) <= WIDTH:
            current += text
            continue
        body = form(item, start + len(prefix))
        current += prefix + body[0]
        for more in body[1:]:
            lines.append(current)
            current = more
        current += tail
    return lines + [current]


def record_example(record):
    instance, run_part = record["instance"], record["run"]
    sha = instance["sha256"]
    shown_instance = {"file": instance["file"], "seed": instance["seed"],
                      "sliders": instance["sliders"],
                      "sha256": Raw(json.dumps(sha[:8] + "..." + sha[-6:]))}
    parameters = list(run_part["settings"]["parameters"].items())
    settings = dict(run_part["settings"])
    settings["parameters"] = {**dict(parameters[:2]), "": ELIDED}
    operators = {key: Raw("...") for key in ("name", "tried", "improving", "applied", "wall_seconds")}
    run_shown = {
        "program_version": run_part["program_version"],
        "settings": settings,
        "result": run_part["result"],
        "effort": run_part["effort"],
        "trace": run_part["trace"][:2] + [ELIDED],
        "operators": [operators, ELIDED],
    }
    lines = ["{"]
    for key, value in (("instance", shown_instance),
                       ("routes", Raw("[ ... as in every JSON solution ... ]"))):
        prefix = "  " + json.dumps(key) + ": "
        body = form(value, len(prefix))
        lines.append(prefix + body[0])
        lines.extend(body[1:])
        lines[-1] += ","
    lines.append('  "run": {')
    for index, (key, value) in enumerate(run_shown.items()):
        prefix = "    " + json.dumps(key) + ": "
        body = form(value, len(prefix))
        lines.append(prefix + body[0])
        lines.extend(body[1:])
        if index < len(run_shown) - 1:
            lines[-1] += ","
    lines += ["  }", "}"]
    return lines


# Run-dependent: the seconds, and the commit the program was built from.
SECONDS = re.compile(r'("(?:wall_seconds|cpu_seconds|first_feasible_seconds|best_seconds|bound_seconds|seconds)'
                     r'": )[0-9.]+')
COMMIT = re.compile(r"\(git [0-9a-f]+(-modified)?\)")


def masked_record(lines):
    text = COMMIT.sub("(git ...)", SECONDS.sub(r"\1#", "\n".join(lines)))
    return " ".join(text.split())


def masked_table(lines):
    """The text table's words but for its last two columns (the seconds)."""
    rows = [line.split() for line in lines]
    return [rows[0]] + [row[:-2] for row in rows[1:]]


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--write"):
        sys.exit(__doc__)
    build = Path(sys.argv[1]).resolve()
    write = len(sys.argv) == 3
    failures = []
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        # mktemp in a recipe makes its scratch folder in here.
        # The user's bound cache off: the docs print "bound computed in ...".
        env = dict(os.environ, PATH=f"{build}:{os.environ['PATH']}", TMPDIR=str(work),
                   LRPCITY_BOUND_CACHE="off")
        failures += check(build, work, env, write)
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


def check(build, work, env, write):
    failures = []
    experiments = EXPERIMENTS.read_text()
    figures = FIGURES.read_text()
    # The loop, its commands as written; the last one prints the table shown.
    _, loop = code_block(experiments, "## The loop")
    printed = ""
    for command in "\n".join(loop).replace("\\\n", " ").split("\n"):
        printed = run(command, work, env)
    at, shown = table_lines(experiments, "The last command printed")
    rebuilt = printed.rstrip("\n").split("\n")
    if write:
        experiments = replaced(experiments, at, len(shown), rebuilt)
    elif shown != rebuilt:
        failures.append("experiments.md, the loop's table:\n" + "\n".join(rebuilt))

    at, shown = code_block(experiments, "## Tables at a glance")
    rebuilt = run("lrpcity-cli results table plans", work, env).rstrip("\n").split("\n")
    if write:
        experiments = replaced(experiments, at, len(shown), ["    " + l for l in rebuilt])
    elif masked_table(shown) != masked_table(rebuilt):
        failures.append("experiments.md, Tables at a glance:\n" + "\n".join(rebuilt))

    at, shown = code_block(experiments, "## solve on one file: the run record")
    record = json.loads((work / "plans" / "city-1.json").read_text())
    rebuilt = record_example(record)
    # A build with local changes says so; the docs show a commit's.
    rebuilt = [line.replace("-modified)", ")") for line in rebuilt]
    if write:
        experiments = replaced(experiments, at, len(shown), ["    " + l for l in rebuilt])
    elif masked_record(shown) != masked_record(rebuilt):
        failures.append("experiments.md, the run record:\n" + "\n".join(rebuilt))

    # The largest city's recipe, pasted at the top of a folder holding the
    # build and a copy of the docs; it checks its own files against those
    # of docs/figures, and works in a folder of its own.
    top = work / "repository"
    top.mkdir()
    (top / "build").symlink_to(build)
    shutil.copytree(ROOT / "docs", top / "docs")
    _, recipe = code_block(figures, "## The largest city")
    scratch = Path(run("\n".join(recipe) + "\npwd", top, env).strip().split("\n")[-1])
    if scratch.parent != work:
        failures.append(f"figures.md: the largest city's recipe worked in {scratch}")
    for name in ("largest.dat", "largest.txt", "largest.json", "largest.png"):
        if not (scratch / name).is_file():
            failures.append(f"figures.md: the largest city's recipe made no {name}")
    if write:
        EXPERIMENTS.write_text(experiments)
    return failures


if __name__ == "__main__":
    sys.exit(main())
