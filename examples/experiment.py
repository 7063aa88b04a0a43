#!/usr/bin/python3
"""A small experiment with lrpcity from Python: generate, solve, check, tabulate, plot.

    /usr/bin/python3 examples/experiment.py                      # 8 cities, into experiment/
    /usr/bin/python3 examples/experiment.py --cities 20 --iterations 500 --out runs

For each of the first cities of the series (seeds 123456790, 123456791, ...)
it solves the instance with a fixed number of rounds (so the results depend on
nothing but the seeds), checks the plan with the checker, and writes:

    results.csv   one row per city: size, cost and its parts, lower bound, gap
    gap.png       the gap to the lower bound against the number of task nodes

Needs the lrpcity module (see the README), pandas and matplotlib.
"""

import argparse
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")  # files only, no display needed
import matplotlib.pyplot as plt  # noqa: E402
import pandas  # noqa: E402

import lrpcity  # noqa: E402

FIRST_SEED = 123456790  # the first instance of the series


def experiment_row(seed, iterations):
    """Solve one city and check the plan; the figures of one table row."""
    city = lrpcity.generate(seed)
    plan = lrpcity.solve(city, iterations=iterations, seed=1)
    report = lrpcity.evaluate(city, plan)
    if not report.feasible:
        raise SystemExit(f"seed {seed}: the checker refuses the plan:\n{report.text}")
    bound = plan.record.lower_bound
    return {
        "seed": seed,
        "nodes": len(city.nodes["number"]),
        "task_nodes": len(city.task_nodes["node"]),
        "required_arcs": int(sum(city.arcs["required"])),
        "depots": len(city.depots["number"]),
        "routes": len(report.routes),
        "open_depots": len(report.open_depots),
        "cost": report.cost.total,
        "opening": report.cost.opening,
        "vehicles": report.cost.vehicles,
        "length": report.cost.length,
        "lower_bound": bound,
        "gap_percent": 100 * (report.cost.total - bound) / bound,
        "seconds": plan.record.wall_seconds,
    }


def plot_gap(table, path):
    figure, axes = plt.subplots(figsize=(6, 3.6), layout="constrained")
    axes.scatter(table["task_nodes"], table["gap_percent"], color="#4477AA")
    for row in table.itertuples():
        axes.annotate(str(row.seed - FIRST_SEED + 1), (row.task_nodes, row.gap_percent),
                      textcoords="offset points", xytext=(4, 3), fontsize=8)
    axes.set_xlabel("task nodes")
    axes.set_ylabel("gap to the lower bound (%)")
    axes.set_ylim(bottom=0)
    axes.set_title(f"lrpcity solve, {int(table['rounds'].iloc[0])} rounds, on cities 1 to "
                   f"{len(table)} of the series (labelled by number)", fontsize=10)
    axes.grid(alpha=0.3)
    figure.savefig(path, dpi=120)
    plt.close(figure)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cities", type=int, default=8, help="cities of the series (8)")
    parser.add_argument("--iterations", type=int, default=200, help="rounds of search (200)")
    parser.add_argument("--out", type=Path, default=Path("experiment"), help="output folder")
    args = parser.parse_args(argv)

    rows = [experiment_row(FIRST_SEED + k, args.iterations) for k in range(args.cities)]
    table = pandas.DataFrame(rows).assign(rounds=args.iterations)
    args.out.mkdir(parents=True, exist_ok=True)
    table.to_csv(args.out / "results.csv", index=False)
    plot_gap(table, args.out / "gap.png")

    columns = ["seed", "nodes", "task_nodes", "depots", "routes", "cost", "lower_bound",
               "gap_percent"]
    print(table[columns].to_string(index=False, float_format="%.2f"))
    print(f"mean gap {table['gap_percent'].mean():.2f} %, worst {table['gap_percent'].max():.2f} %")
    print(f"written: {args.out / 'results.csv'}, {args.out / 'gap.png'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
