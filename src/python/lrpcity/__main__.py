"""python3 -m lrpcity: the plots of lrpcity.plots from the shell.

    python3 -m lrpcity plot profile plans-5 plans-30 -o profile.pdf
    python3 -m lrpcity plot gap plans --size nodes -o gap.svg
    python3 -m lrpcity plot convergence plans/city-1.json plans/city-2.json -o trace.png
    python3 -m lrpcity plot sliders plans-a plans-b -o sliders.pdf
    python3 -m lrpcity --version

Exit status: 0 written; 1 a file could not be read or written; 2 bad arguments.
"""

from __future__ import annotations

import argparse
import sys
import collections.abc as _abc
from typing import Any

from . import plots
from ._lrpcity import ArgumentError, Error, version_text


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(
        prog="python3 -m lrpcity",
        description="Plots of lrpcity results for papers (matplotlib).")
    parser.add_argument("--version", action="version", version="lrpcity " + version_text)
    commands = parser.add_subparsers(dest="command", required=True, metavar="plot")
    plot = commands.add_parser("plot", help="draw a plot of results into a PDF, SVG or PNG file")
    kinds = plot.add_subparsers(dest="kind", required=True, metavar="KIND")

    def kind(name: str, help_text: str, inputs: str) -> argparse.ArgumentParser:
        sub = kinds.add_parser(name, help=help_text, description=help_text)
        sub.add_argument("inputs", nargs="+", metavar="INPUT", help=inputs)
        sub.add_argument("-o", "--output", required=True,
                         help="the figure: .pdf, .svg or .png")
        sub.add_argument("--labels", help="the legend's names, separated by commas "
                         "(default: the folders' names)")
        sub.add_argument("--columns", type=int, choices=(1, 2), default=1,
                         help="width: one column (3.5 in, default) or two (7.16 in)")
        sub.add_argument("--title", help="a title above the plot")
        sub.add_argument("--force", action="store_true", help="replace an existing file")
        return sub

    results = "results folders, results.csv or results.json, or CSVs of evaluate --csv"
    kind("profile", "performance profile (Dolan and More) of several results of one set",
         results)
    gap = kind("gap", "gap to the lower bound (or cost above a reference) by instance size",
               results)
    gap.add_argument("--size", choices=plots.SIZES, default="nodes",
                     help="the size on the x axis (default nodes)")
    gap.add_argument("--reference", help="results of the same set: plot the cost above "
                     "theirs instead of the gap")
    trace = kind("convergence", "cost of the best plan over time, from run records",
                 "JSON plans of solve (or folders of them)")
    trace.add_argument("--x", choices=("seconds", "rounds"), default="seconds",
                       help="time in seconds (default) or in rounds")
    trace.add_argument("--relative", action="store_true",
                       help="each cost in percent above its run's final cost")
    kind("sliders", "mean gap by group of sliders", results)
    return parser


def main(arguments: _abc.Sequence[str] | None = None) -> int:
    parser = _parser()
    options = parser.parse_args(arguments)
    labels = None if options.labels is None else options.labels.split(",")
    common: dict[str, Any] = dict(labels=labels, columns=options.columns,
                                  title=options.title, force=options.force)
    try:
        if options.kind == "profile":
            plots.profile(options.inputs, options.output, **common)
        elif options.kind == "gap":
            plots.gap_by_size(options.inputs, options.output, size=options.size,
                              reference=options.reference, **common)
        elif options.kind == "convergence":
            plots.convergence(options.inputs, options.output, x=options.x,
                              relative=options.relative, **common)
        else:
            plots.gap_by_sliders(options.inputs, options.output, **common)
    except ArgumentError as error:
        print(f"python3 -m lrpcity plot {options.kind}: {error}", file=sys.stderr)
        return 2
    except Error as error:
        print(f"python3 -m lrpcity plot {options.kind}: {error}", file=sys.stderr)
        return 1
    print(options.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
