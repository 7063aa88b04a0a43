"""Plots of results for papers, drawn with matplotlib.

    import lrpcity.plots as plots
    plots.profile(["plans-5", "plans-30"], "profile.pdf")       # performance profile
    plots.gap_by_size(["plans-5"], "gap.pdf", size="nodes")     # gap by instance size
    plots.convergence(["plans/city-1.json"], "trace.pdf")       # cost over time
    plots.gap_by_sliders(["plans"], "sliders.pdf")              # mean gap by slider group

Results are what `lrpcity-cli solve` and `evaluate` write, given as paths (a
results folder, its results.csv or results.json, the CSV of `evaluate --csv`)
read by lrpcity.read_results, or as the lrpcity.Results it returns (or
solve_set() and evaluate_set()); a convergence plot reads the run records of
JSON plans. Each function
returns the matplotlib Figure and, given a file name, writes it as PDF, SVG or
PNG (by its extension): fonts embedded (PDF TrueType, SVG glyphs as paths),
one column (3.5 in) or two (7.16 in) wide, the same bytes from the same data
when SOURCE_DATE_EPOCH is set (it fixes the PDF's and SVG's date). An
existing file is replaced only with force=True, an input never. Errors are
lrpcity.Error subclasses naming the file (and line).

Also `python3 -m lrpcity plot profile A B -o fig.pdf` (python3 -m lrpcity plot --help).
Needs matplotlib (Debian: python3-matplotlib).
"""

from __future__ import annotations

import json
import math
import os
import re
import stat
from pathlib import Path
import collections.abc as _abc
from typing import Any, ContextManager, Union

import matplotlib
from matplotlib.figure import Figure

from . import _lrpcity
from ._lrpcity import ArgumentError, Error, InputOutputError, Results
from ._lrpcity import read_results as _read_results

PathLike = Union[str, "os.PathLike[str]"]
# Results are read by lrpcity.read_results, which takes any path os.open does.
ResultsPath = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
# label, file, (seconds, round, cost) of each new best plan, the run's end
# in seconds and in rounds.
Trace = tuple[str, Path, list[tuple[float, int, float]], float, int]

__all__ = ["performance_ratios", "profile", "gap_by_size", "convergence", "gap_by_sliders",
           "SIZES"]

# Widths of a figure in a two-column paper (inches), and its height.
_WIDTHS = {1: 3.5, 2: 7.16}
_HEIGHT = 2.5
_FORMATS = {".pdf": "pdf", ".svg": "svg", ".png": "png"}
SIZES = ("nodes", "arcs", "depots", "task_nodes", "required_sides")
_STYLE = {
    "font.family": "DejaVu Sans",  # matplotlib's own font: the same glyphs everywhere
    "font.size": 8,
    "axes.titlesize": 8,
    "axes.labelsize": 8,
    "legend.fontsize": 7,
    "xtick.labelsize": 7,
    "ytick.labelsize": 7,
    "lines.linewidth": 1.2,
    "pdf.fonttype": 42,  # TrueType, embedded
    "svg.fonttype": "path",  # glyphs as shapes: no font needed to view it
    "svg.hashsalt": "lrpcity",  # ids from the content, not random
    "savefig.dpi": 300,
}
# Tol's "bright" scheme (colour-blind safe), and a dash and marker per series.
_COLOURS = ["#4477AA", "#EE6677", "#228833", "#CCBB44", "#66CCEE", "#AA3377", "#BBBBBB"]
_DASHES = ["-", "--", ":", "-."]
_MARKERS = ["o", "s", "^", "D", "v", "P", "X"]


class _Table:
    """One results table as the plots use it: its legend label, the file it
    was read from, and per instance file its row of results.csv's columns."""

    def __init__(self, label: str, path: Path, rows: dict[str, dict[str, Any]]):
        self.label = label
        self.path = path
        self.rows = rows


def _refuse(path: Path, line: int | None, text: str) -> Error:
    place = f"{path}:{line}" if line is not None else str(path)
    return Error(f"{place}: {text}")


def _number(path: Path, line: int | None, column: str, text: Any, whole: bool = False,
            least: float | None = 0) -> float | int | None:
    if text is None or text == "":
        return None
    try:
        if isinstance(text, bool):
            raise ValueError
        value: float | int = int(text) if whole else float(text)
    except (TypeError, ValueError):
        kind = "a whole number" if whole else "a number"
        raise _refuse(path, line, f"{column}: expected {kind}, found {str(text)[:40]!r}")
    if not math.isfinite(value) or (least is not None and value < least):
        raise _refuse(path, line, f"{column}: {str(text)[:40]} is out of range")
    return value


def _results(source: ResultsPath | Results) -> Results:
    if isinstance(source, Results):
        return source
    if not isinstance(source, (str, bytes, os.PathLike)):
        raise ArgumentError(f"expected a results path or an lrpcity.Results, found {source!r:.40}")
    return _read_results(source)


def _table(source: ResultsPath | Results, index: int, label: str | None) -> _Table:
    results = _results(source)
    path = Path(results.path) if results.path else Path(f"results {index + 1}")
    if label is None:
        label = path.parent.name if path.name in ("results.csv", "results.json") else path.stem
    rows = {}
    for row in results.rows:
        sliders = row.get("sliders") or ""
        if isinstance(sliders, (list, tuple)):
            sliders = ",".join(str(s) for s in sliders)
        rows[row["file"]] = dict(row, sliders=str(sliders),
                                 cost=row["cost"] if row["feasible"] else None,
                                 gap_percent=row["gap_percent"] if row["feasible"] else None)
    if not rows:
        raise Error(f"{path}: no rows")
    return _Table(label, path, rows)


def _read_all(sources: _abc.Sequence[ResultsPath | Results] | ResultsPath | Results,
              labels: _abc.Sequence[str] | None) -> list[_Table]:
    """Each source through lrpcity.read_results, the reader of every results
    table (a Results given as it is)."""
    if isinstance(sources, (str, bytes, os.PathLike, Results)):
        sources = [sources]
    try:
        sources = list(sources)
    except TypeError:
        raise ArgumentError(f"expected results paths or lrpcity.Results, found {sources!r:.40}")
    if not sources:
        raise ArgumentError("no results given")
    if labels is not None and len(labels) != len(sources):
        raise ArgumentError(f"{len(labels)} labels for {len(sources)} results")
    tables = [_table(s, i, None if labels is None else labels[i]) for i, s in enumerate(sources)]
    if len({t.label for t in tables}) < len(tables):
        for table in tables:
            table.label = str(table.path)
    return tables


def _same_instances(tables: _abc.Sequence[_Table]) -> list[str]:
    """The instances every table lists, in the first one's order; tables that
    list other instances, or another city under one name, are refused."""
    first = tables[0]
    for other in tables[1:]:
        only = sorted(set(first.rows) ^ set(other.rows))
        if only:
            holder = first if only[0] in first.rows else other
            raise Error(f"{other.path}: lists other instances than {first.path} ({only[0]} only "
                        f"in {holder.path}): the tables must cover one set")
        for name, row in first.rows.items():
            a, b = row["sha256"], other.rows[name]["sha256"]
            if a and b and a != b:
                raise Error(f"{other.path}: {name} is another city (sha256) than in {first.path}")
    return list(first.rows)


def performance_ratios(results: _abc.Sequence[ResultsPath | Results],
                       labels: _abc.Sequence[str] | None = None) -> dict[str, list[float]]:
    """Dolan and Moré's performance ratios, per results table (a path or an
    lrpcity.Results): for each instance the cost over the least cost any table
    has for it; inf where the table has no feasible plan (or none has)."""
    return _ratios(_read_all(results, labels))


def _ratios(tables: _abc.Sequence[_Table]) -> dict[str, list[float]]:
    names = _same_instances(tables)
    ratios: dict[str, list[float]] = {t.label: [] for t in tables}
    for name in names:
        costs = [t.rows[name]["cost"] if t.rows[name]["feasible"] else math.inf for t in tables]
        best = min(costs)
        for table, cost in zip(tables, costs):
            if math.isinf(cost) or math.isinf(best):
                ratios[table.label].append(math.inf)
            elif best == 0:
                ratios[table.label].append(1.0 if cost == 0 else math.inf)
            else:
                ratios[table.label].append(cost / best)
    return ratios


# Drawing and writing.

def _figure(columns: int, height: float | None = None) -> Figure:
    if columns not in _WIDTHS:
        raise ArgumentError(f"columns: expected 1 or 2, found {columns!r}")
    return Figure(figsize=(_WIDTHS[columns], height or _HEIGHT), layout="constrained")


def _style() -> ContextManager[None]:
    context: ContextManager[None] = matplotlib.rc_context(_STYLE)
    return context


def _output_path(output: PathLike, inputs: _abc.Iterable[Path], force: bool) -> Path:
    path = Path(output)
    if str(output) == "":
        raise ArgumentError("the output file name is empty")
    if path.suffix.lower() not in _FORMATS:
        raise ArgumentError(f"{path}: expected a file name ending in .pdf, .svg or .png")
    for source in inputs:
        if path.exists() and source.exists() and os.path.samefile(path, source):
            raise InputOutputError(f"{path}: is an input of the plot; nothing written")
    if os.path.lexists(path):
        mode = os.lstat(path).st_mode
        if not stat.S_ISREG(mode):
            raise InputOutputError(f"{path}: not a regular file; nothing written")
        if not force:
            raise InputOutputError(f"{path}: exists, and is replaced only with --force "
                                   "(force=True); nothing written")
        # A file marked read-only stays, for root too (whom os.access lets
        # write anything), as the command line keeps it.
        if stat.S_IMODE(mode) & 0o222 == 0:
            raise InputOutputError(f"{path}: is read-only; not replaced; nothing written")
        if not os.access(path, os.W_OK):
            raise InputOutputError(f"{path}: may not be written; nothing written")
    return path


def _write(figure: Figure, output: PathLike, inputs: _abc.Iterable[Path], force: bool) -> None:
    """The figure written beside its target and renamed over it once complete
    (an existing file keeps its mode)."""
    path = _output_path(output, list(inputs), force)
    kind = _FORMATS[path.suffix.lower()]
    temporary = path.with_name(f".{path.name}.part{os.getpid()}")
    try:
        with _style():
            figure.savefig(temporary, format=kind)
        if path.exists():
            os.chmod(temporary, stat.S_IMODE(os.stat(path).st_mode))
        os.replace(temporary, path)
    except OSError as error:
        raise InputOutputError(f"{path}: {error.strerror or error}; nothing written")
    finally:
        if os.path.lexists(temporary):
            os.unlink(temporary)


def _finish(figure: Figure, output: PathLike | None, inputs: _abc.Iterable[Path],
            force: bool) -> Figure:
    if output is not None:
        _write(figure, output, inputs, force)
    return figure


def profile(results: _abc.Sequence[ResultsPath | Results], output: PathLike | None = None, *,
            labels: _abc.Sequence[str] | None = None, columns: int = 1, title: str | None = None,
            force: bool = False) -> Figure:
    """Performance profile (Dolan and Moré, 2002) of several results of one set:
    for each, the share of instances whose cost is within a factor tau of the
    least cost any of them found (an instance without a feasible plan never
    is). Ties count as best for each."""
    tables = _read_all(results, labels)
    ratios = _ratios(tables)
    finite = [r for values in ratios.values() for r in values if math.isfinite(r)]
    top = max(finite, default=1.0)
    end = 1 + max(top - 1, 0.001) * 1.05
    with _style():
        figure = _figure(columns)
        axes = figure.add_subplot()
        count = len(next(iter(ratios.values())))
        for index, (label, values) in enumerate(ratios.items()):
            steps = sorted(r for r in values if math.isfinite(r))
            xs = [1.0] + steps + [end]
            ys = [0.0] + [(i + 1) / count for i in range(len(steps))] + [len(steps) / count]
            axes.step(xs, ys, where="post", label=label, color=_COLOURS[index % len(_COLOURS)],
                      linestyle=_DASHES[index % len(_DASHES)])
        axes.set_xlim(1.0, end)
        axes.set_ylim(0.0, 1.02)
        axes.set_xlabel("τ (cost within a factor τ of the best)")
        axes.set_ylabel("share of instances")
        axes.grid(True, linewidth=0.3, color="#dddddd")
        axes.legend(loc="lower right", frameon=False)
        if title:
            axes.set_title(title)
    return _finish(figure, output, [t.path for t in tables], force)


def gap_by_size(results: _abc.Sequence[ResultsPath | Results], output: PathLike | None = None, *,
                size: str = "nodes", reference: ResultsPath | Results | None = None,
                labels: _abc.Sequence[str] | None = None, columns: int = 1, title: str | None = None,
                force: bool = False) -> Figure:
    """Gap to the lower bound in percent (or, with a reference results table of
    the same set, cost above the reference's in percent) against an instance
    size (nodes, arcs, depots, task_nodes, required_sides), one marker per
    feasible plan."""
    if size not in SIZES:
        raise ArgumentError(f"size: expected one of {', '.join(SIZES)}, found {size!r}")
    tables = _read_all(results, labels)
    base = _table(reference, 0, None) if reference is not None else None
    if base is not None:
        _same_instances([base, *tables])
    with _style():
        figure = _figure(columns)
        axes = figure.add_subplot()
        drawn = 0
        for index, table in enumerate(tables):
            xs, ys = [], []
            for name, row in table.rows.items():
                if row[size] is None or not row["feasible"]:
                    continue
                if base is None:
                    if row["gap_percent"] is None:
                        continue
                    value = row["gap_percent"]
                else:
                    other = base.rows[name]
                    if not other["feasible"] or not other["cost"]:
                        continue
                    value = _lrpcity.gap_percent(row["cost"], other["cost"])
                xs.append(row[size])
                ys.append(value)
            drawn += len(xs)
            axes.scatter(xs, ys, s=10, label=table.label, color=_COLOURS[index % len(_COLOURS)],
                         marker=_MARKERS[index % len(_MARKERS)], linewidths=0)
        if drawn == 0:
            raise Error(f"{tables[0].path}: no feasible plan with a "
                        f"{'gap' if base is None else 'reference cost'} and a size {size}")
        axes.set_xlabel(size.replace("_", " "))
        axes.set_ylabel("gap to the lower bound (%)" if base is None
                        else f"cost above {base.label} (%)")
        if base is not None:
            axes.axhline(0, color="black", linewidth=0.5)
        axes.grid(True, linewidth=0.3, color="#dddddd")
        if len(tables) > 1:
            axes.legend(frameon=False)
        if title:
            axes.set_title(title)
    inputs = [t.path for t in tables] + ([base.path] if base else [])
    return _finish(figure, output, inputs, force)


class _TwiceGiven(Exception):
    """A JSON object gives this key twice (json keeps the last one)."""


def _once(pairs: list[tuple[str, Any]]) -> dict[str, Any]:
    """A JSON object whose keys are each given once, as every reader of
    lrpcity's JSON takes it."""
    seen: set[str] = set()
    for key, _ in pairs:
        if key in seen:
            raise _TwiceGiven(key)
        seen.add(key)
    return dict(pairs)


def _traces(sources: _abc.Sequence[PathLike]) -> list[Trace]:
    """The trace of each run record, to the end of its run."""
    files: list[Path] = []
    if isinstance(sources, (str, os.PathLike)):
        sources = [sources]
    for source in sources:
        path = Path(source)
        if path.is_dir() and not path.is_symlink():
            files += sorted((p for p in path.glob("*.json")
                             if p.name != "results.json" and p.is_file() and not p.is_symlink()),
                            key=lambda p: [int(t) if t.isdigit() else t
                                           for t in re.split(r"(\d+)", p.name)])
        else:
            files.append(path)
    if not files:
        raise ArgumentError("no JSON plan with a run record given")
    traces: list[Trace] = []
    for path in files:
        if path.is_symlink() or not path.is_file():
            raise InputOutputError(f"{path}: not a regular file")
        try:
            record = json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=_once)
        except _TwiceGiven as twice:
            raise _refuse(path, None, f"the key {json.dumps(str(twice))[:42]} is given twice in "
                          "one object")
        except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
            raise InputOutputError(f"{path}: not a JSON plan ({error})")
        run = record.get("run") if isinstance(record, dict) else None
        if not isinstance(run, dict) or not isinstance(run.get("trace"), list):
            raise _refuse(path, None, "no run record with a trace (a JSON plan of solve --json)")
        points = []
        for point in run["trace"]:
            if not isinstance(point, dict):
                raise _refuse(path, None, "a trace point is not an object")
            seconds = _number(path, None, "trace seconds", point.get("seconds"))
            cost = _number(path, None, "trace cost", point.get("cost"))
            round_ = _number(path, None, "trace round", point.get("round"), whole=True)
            if seconds is None or cost is None or round_ is None:
                raise _refuse(path, None, "a trace point without seconds, round or cost")
            points.append((float(seconds), int(round_), float(cost)))
        if not points:
            raise _refuse(path, None, "the run found no plan: its trace is empty")
        effort = run["effort"] if isinstance(run.get("effort"), dict) else {}
        end = _number(path, None, "wall_seconds", effort.get("wall_seconds")) or points[-1][0]
        rounds = _number(path, None, "rounds", effort.get("rounds"), whole=True) or 0
        traces.append((path.stem, path, points, max(float(end), points[-1][0]),
                       max(int(rounds), points[-1][1])))
    return traces


def convergence(plans: _abc.Sequence[PathLike], output: PathLike | None = None, *,
                x: str = "seconds", relative: bool = False, labels: _abc.Sequence[str] | None = None,
                columns: int = 1, title: str | None = None, force: bool = False) -> Figure:
    """Cost of the best plan over time (x="seconds") or rounds (x="rounds"), from
    the trace of each run record (JSON plans, or folders of them); relative=True
    draws each cost in percent above its run's final one."""
    if x not in ("seconds", "rounds"):
        raise ArgumentError(f"x: expected seconds or rounds, found {x!r}")
    traces = _traces(plans)
    if labels is not None:
        if len(labels) != len(traces):
            raise ArgumentError(f"{len(labels)} labels for {len(traces)} run records")
        traces = [(label, path, points, end, rounds)
                  for label, (_, path, points, end, rounds) in zip(labels, traces)]
    with _style():
        figure = _figure(columns)
        axes = figure.add_subplot()
        for index, (label, _, points, end, rounds) in enumerate(traces):
            final = points[-1][2]
            xs = [p[0] if x == "seconds" else p[1] for p in points]
            ys = [_lrpcity.gap_percent(p[2], final) if relative else p[2] for p in points]
            xs.append(end if x == "seconds" else rounds)
            ys.append(ys[-1])
            colour = _COLOURS[index % len(_COLOURS)]
            axes.step(xs, ys, where="post", label=label if len(traces) <= 8 else None,
                      color=colour, linestyle=_DASHES[(index // len(_COLOURS)) % len(_DASHES)])
        axes.set_xlabel("seconds" if x == "seconds" else "rounds")
        axes.set_ylabel("cost above the final cost (%)" if relative else "cost of the best plan")
        axes.grid(True, linewidth=0.3, color="#dddddd")
        if 1 < len(traces) <= 8:
            axes.legend(frameon=False)
        if title:
            axes.set_title(title)
    return _finish(figure, output, [t[1] for t in traces], force)


def gap_by_sliders(results: _abc.Sequence[ResultsPath | Results], output: PathLike | None = None, *,
                   labels: _abc.Sequence[str] | None = None, columns: int = 1,
                   title: str | None = None, force: bool = False) -> Figure:
    """Mean gap to the lower bound (percent, over the feasible plans) for each
    group of instances made with the same sliders; one bar per results table."""
    tables = _read_all(results, labels)
    groups: list[str] = []
    for table in tables:
        for row in table.rows.values():
            if row["sliders"] not in groups:
                groups.append(row["sliders"])
    means: dict[str, list[float]] = {}
    for table in tables:
        values = []
        for group in groups:
            gaps = [r["gap_percent"] for r in table.rows.values()
                    if r["sliders"] == group and r["feasible"] and r["gap_percent"] is not None]
            values.append(sum(gaps) / len(gaps) if gaps else math.nan)
        means[table.label] = values
    if all(math.isnan(v) for values in means.values() for v in values):
        raise Error(f"{tables[0].path}: no feasible plan with a gap")
    with _style():
        # Room for the slanted names of many groups.
        figure = _figure(columns, _HEIGHT + (0.6 if len(groups) > 2 else 0))
        axes = figure.add_subplot()
        width = 0.8 / len(tables)
        for index, (label, values) in enumerate(means.items()):
            xs = [g + (index - (len(tables) - 1) / 2) * width for g in range(len(groups))]
            axes.bar(xs, [0 if math.isnan(v) else v for v in values], width * 0.95,
                     label=label, color=_COLOURS[index % len(_COLOURS)])
        axes.set_xticks(range(len(groups)), [g.replace(",", ", ") for g in groups],
                        rotation=30 if len(groups) > 2 else 0, ha="right" if len(groups) > 2
                        else "center")
        axes.set_xlabel("sliders")
        axes.set_ylabel("mean gap (%)")
        axes.grid(True, axis="y", linewidth=0.3, color="#dddddd")
        axes.set_axisbelow(True)
        if len(tables) > 1:
            axes.legend(frameon=False)
        if title:
            axes.set_title(title)
    return _finish(figure, output, [t.path for t in tables], force)
