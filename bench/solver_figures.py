#!/usr/bin/env python3
"""Rebuilds the solver figures that docs/solver.md quotes, with CPU-time limits.

    python3 bench/solver_figures.py [--cli build/lrpcity-cli] [--reference OLD_CLI]
                                    [--work DIR] [--jobs 2] [--seeds 1..4]

Solves series-20 at 5 CPU seconds with each search seed, and the largest city
at 30 CPU seconds with each search seed, then prints, per series instance,
the mean cost over the seeds and its gap, and the largest city's mean, range
and spread. With --reference (another build's lrpcity-cli that takes the same
options) the same runs are made with it and each instance's cost is compared,
seed by seed and on average. A command that fails stops the script with its
exit status; nothing is read from a file that a failed command may have left.
"""

import argparse
import csv
import os
import statistics
import subprocess
import sys

LARGEST_SEED = "123456833"
LARGEST_SLIDERS = "20,20,20,20,20,10,10,10"


def run(command):
    print("$", " ".join(command), file=sys.stderr, flush=True)
    status = subprocess.run(command, stdout=subprocess.DEVNULL).returncode
    if status != 0:
        sys.exit(f"solver_figures: {' '.join(command)} exited with {status}")


def costs(results_csv):
    with open(results_csv, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    out = {}
    for row in rows:
        if row["status"] != "solved" or row["feasible"] != "true":
            sys.exit(f"solver_figures: {results_csv}: {row['file']} has no feasible plan")
        out[row["seed"]] = (float(row["cost"]), float(row["lower_bound"]), int(row["routes"]))
    return out


def solve_runs(cli, tag, work, seeds, jobs):
    """{search seed: {instance seed: (cost, bound, routes)}} for series-20 and the largest city."""
    series, largest = {}, {}
    for seed in seeds:
        # A stopped run goes on where it stopped: solve itself keeps only
        # the plans it checks again.
        out = os.path.join(work, f"{tag}-series-5s-seed{seed}")
        run([cli, "solve", os.path.join(work, "series-20"), "-o", out,
             "--cpu-time-limit", "5", "--seed", str(seed), "--jobs", str(jobs)])
        series[seed] = costs(os.path.join(out, "results.csv"))
        out = os.path.join(work, f"{tag}-largest-30s-seed{seed}")
        run([cli, "solve", os.path.join(work, "largest"), "-o", out,
             "--cpu-time-limit", "30", "--seed", str(seed)])
        largest[seed] = costs(os.path.join(out, "results.csv"))[LARGEST_SEED]
    return series, largest


def percent(new, old):
    return 100.0 * (new - old) / old


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/lrpcity-cli")
    parser.add_argument("--reference", help="another build's lrpcity-cli to compare with")
    parser.add_argument("--work", default="solver-figures")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--seeds", default="1..4", help="search seeds, FIRST..LAST")
    args = parser.parse_args()
    first, last = (int(x) for x in args.seeds.split(".."))
    seeds = list(range(first, last + 1))

    os.makedirs(args.work, exist_ok=True)
    # A set already there is verified, not trusted.
    for name, words in (("series-20", ["--series", "20"]),
                        ("largest", ["--seeds", f"{LARGEST_SEED}..{LARGEST_SEED}",
                                     "--sliders", LARGEST_SLIDERS])):
        folder = os.path.join(args.work, name)
        if os.path.exists(os.path.join(folder, "manifest.json")):
            run([args.cli, "verify", folder])
        else:
            run([args.cli, "generate", *words, "-o", folder])

    series, largest = solve_runs(args.cli, "this", args.work, seeds, args.jobs)
    reference = None
    if args.reference:
        reference = solve_runs(args.reference, "reference", args.work, seeds, args.jobs)

    print(f"## series-20, 5 CPU s, search seeds {args.seeds}\n")
    header = "| instance | routes | lower bound | mean cost | mean gap % |"
    if reference:
        header += " vs reference, mean | seed by seed |"
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    instances = sorted(series[seeds[0]])
    big_gaps = []
    for instance in instances:
        mean = statistics.mean(series[s][instance][0] for s in seeds)
        bound = series[seeds[0]][instance][1]
        routes = series[seeds[0]][instance][2]
        gap = percent(mean, bound)
        if routes >= 15:
            big_gaps.append(gap)
        line = f"| {instance} | {routes} | {bound:.2f} | {mean:.2f} | {gap:.2f} |"
        if reference:
            old = statistics.mean(reference[0][s][instance][0] for s in seeds)
            by_seed = ", ".join(
                f"{percent(series[s][instance][0], reference[0][s][instance][0]):+.2f}" for s in seeds)
            line += f" {percent(mean, old):+.2f} % | {by_seed} |"
        print(line)
    if big_gaps:
        print(f"\nMean gap of the {len(big_gaps)} instances with 15 routes or more: "
              f"{statistics.mean(big_gaps):.2f} %")

    values = [largest[s][0] for s in seeds]
    low, high = min(values), max(values)
    print(f"\n## Largest city, 30 CPU s, search seeds {args.seeds}\n")
    print(f"mean {statistics.mean(values):,.2f}, from {low:,.2f} to {high:,.2f} "
          f"(spread {percent(high, low):.2f} %), lower bound {largest[seeds[0]][1]:,.2f}")
    if reference:
        old = [reference[1][s][0] for s in seeds]
        print(f"reference: mean {statistics.mean(old):,.2f}, from {min(old):,.2f} to "
              f"{max(old):,.2f} (spread {percent(max(old), min(old)):.2f} %)")


if __name__ == "__main__":
    main()
