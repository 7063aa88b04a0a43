#!/bin/sh
# Solves instances FIRST..LAST of the numbered series (default sliders) with a
# short search and prints one line per instance: index, seed, status, the
# exit status of `evaluate` on the route text written, cost, seconds to the
# first plan, seconds for the whole solve command. `solve` itself checks every
# plan (JSON and route text) with the evaluator and exits 1 otherwise; seeds
# whose generation fails (too many depots) are marked "no-instance".
# Usage: scripts/solve_series.sh BUILD_DIR FIRST LAST [solve options...]
set -u
build=$1; first=$2; last=$3; shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=$first
while [ "$i" -le "$last" ]; do
    seed=$((123456789 + i))
    if ! "$build/lrpcity-cli" generate --seed "$seed" -o "$work/city.dat" >/dev/null 2>&1; then
        echo "$i $seed no-instance"
    else
        start=$(date +%s.%N)
        if "$build/lrpcity-cli" solve "$work/city.dat" -o "$work/plan.txt" --json "$work/plan.json" \
            "$@" >"$work/out" 2>"$work/err"; then
            end=$(date +%s.%N)
            "$build/lrpcity-cli" evaluate "$work/city.dat" "$work/plan.txt" >/dev/null 2>&1
            judged=$?
            cost=$(sed -n 's/^cost \([0-9.]*\) .*/\1/p' "$work/out")
            first_found=$(sed -n 's/.*first solution after \([0-9.]*\) s/\1/p' "$work/out")
            echo "$i $seed solved evaluate=$judged $cost $first_found $(echo "$end - $start" | bc)"
        else
            echo "$i $seed FAILED $(head -1 "$work/err")"
        fi
    fi
    i=$((i + 1))
done
