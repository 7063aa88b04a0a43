#!/bin/sh
# The solver's results table: instances 1..20 of the numbered series (default
# sliders) and the largest city (seed 123456833, cut sliders at 20), each
# solved for 1, 5 and 30 CPU seconds (seed 1). Prints Markdown rows: the
# lower bound, then cost and gap for each limit. CPU seconds make the figures
# comparable on a busy machine; extra arguments go to every solve (--param).
# Usage: scripts/solve_table.sh BUILD_DIR [solve options...]
set -u
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "| instance | routes, 30 s | lower bound | 1 s: cost | gap | 5 s: cost | gap | 30 s: cost | gap |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
row() {
    name=$1; seed=$2; sliders=$3
    shift 3
    "$build/lrpcity-cli" generate --seed "$seed" --sliders "$sliders" -o "$work/city.dat" >/dev/null
    line="| $name"
    for limit in 1 5 30; do
        "$build/lrpcity-cli" solve "$work/city.dat" --sliders "$sliders" -o "$work/plan.txt" \
            --json "$work/plan.json" --cpu-time-limit $limit "$@" >"$work/out$limit" 2>/dev/null ||
            echo "FAILED $name $limit s" >&2
    done
    routes=$(sed -n 's/^cost .*(\([0-9]*\) routes).*/\1/p' "$work/out30")
    bound=$(sed -n 's/^lower bound \([0-9.]*\).*/\1/p' "$work/out30")
    line="$line | $routes | $bound"
    for limit in 1 5 30; do
        cost=$(sed -n 's/^cost \([0-9.]*\) .*/\1/p' "$work/out$limit")
        gap=$(sed -n 's/.*; gap \(-\?[0-9.]*\) %/\1 %/p' "$work/out$limit")
        line="$line | $cost | $gap"
    done
    echo "$line |"
}
i=1
while [ "$i" -le 20 ]; do
    row "series $i ($((123456789 + i)))" $((123456789 + i)) 10,10,10,10,10,10,10,10 "$@"
    i=$((i + 1))
done
row "largest (123456833, 20,20,20,20,20,10,10,10)" 123456833 20,20,20,20,20,10,10,10 "$@"
