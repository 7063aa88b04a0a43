#!/bin/sh
# The solver's results table: instances 1..20 of the numbered series (default
# sliders) and the largest city (seed 123456833, cut sliders at 20), each
# solved for 1 s and for 10 s (seed 1). Prints Markdown rows.
# Usage: scripts/solve_table.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "| instance | 1 s: cost | 10 s: cost | depots + vehicles (routes) + length, 10 s | lower bound | gap 1 s | gap 10 s |"
echo "|---|---:|---:|---|---:|---:|---:|"
row() {
    name=$1; seed=$2; sliders=$3
    "$build/lrpcity-cli" generate --seed "$seed" --sliders "$sliders" -o "$work/city.dat" >/dev/null
    for limit in 1 10; do
        "$build/lrpcity-cli" solve "$work/city.dat" --sliders "$sliders" -o "$work/plan.txt" \
            --json "$work/plan.json" --time-limit $limit >"$work/out$limit" 2>/dev/null || echo "FAILED $name"
    done
    c1=$(sed -n 's/^cost \([0-9.]*\) .*/\1/p' "$work/out1")
    c10=$(sed -n 's/^cost \([0-9.]*\) .*/\1/p' "$work/out10")
    parts=$(sed -n 's/^cost [0-9.]* = opening \([0-9.]*\) + vehicles \([0-9.]*\) (\([0-9]*\) routes) + length \([0-9.]*\)/\1 + \2 (\3) + \4/p' "$work/out10")
    bound=$(sed -n 's/^lower bound \([0-9.]*\) .*/\1/p' "$work/out10")
    g1=$(sed -n 's/.*; gap \(-\?[0-9.]*\) %/\1 %/p' "$work/out1")
    g10=$(sed -n 's/.*; gap \(-\?[0-9.]*\) %/\1 %/p' "$work/out10")
    echo "| $name | $c1 | $c10 | $parts | $bound | $g1 | $g10 |"
}
i=1
while [ "$i" -le 20 ]; do
    row "series $i ($((123456789 + i)))" $((123456789 + i)) 10,10,10,10,10,10,10,10
    i=$((i + 1))
done
row "largest (123456833, 20,20,20,20,20,10,10,10)" 123456833 20,20,20,20,20,10,10,10
