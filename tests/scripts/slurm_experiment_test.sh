#!/usr/bin/env bash
# The cluster scripts as a user runs them: a one-node Slurm cluster started by
# scripts/slurm-local.sh, an experiment submitted to it by
# scripts/slurm-experiment.sh, and its merged set, plans, results and scores
# compared with a one-machine run of the same seeds: the same files, byte for
# byte, but for the seconds in the results and the command lines in the
# manifests. Skipped (77) without root or without the Slurm packages.
# Usage: slurm_experiment_test.sh BUILD_DIR
set -euo pipefail
cli=$(realpath "$1/lrpcity-cli")
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the local cluster needs root"
    exit 77
fi
for program in /usr/sbin/munged /usr/sbin/slurmctld /usr/sbin/slurmd sbatch; do
    if ! command -v "$program" >/dev/null; then
        echo "skipped: $program is missing (bash scripts/setup.sh test)"
        exit 77
    fi
done

work=$(mktemp -d /tmp/lrpcity-slurm-test-XXXXXX)
chmod 0755 "$work" # the daemons' users must reach the cluster's folder
cluster=$work/cluster
cleanup() {
    bash "$scripts/slurm-local.sh" stop "$cluster" || true
    rm -rf "$work"
}
trap cleanup EXIT

# Two free ports, so that a cluster already running elsewhere is left alone.
port=16817
while (: </dev/tcp/127.0.0.1/$port) 2>/dev/null || (: </dev/tcp/127.0.0.1/$((port + 1))) 2>/dev/null; do
    port=$((port + 2))
done
started=$SECONDS
LRPCITY_SLURM_PORT=$port bash "$scripts/slurm-local.sh" start "$cluster" >"$work/start.txt"
eval "$(cat "$work/start.txt")"
echo "cluster up in $((SECONDS - started)) s (port $port)"

seeds=1..7
options=(--iterations 20 --seed 3)
bash "$scripts/slurm-experiment.sh" --seeds "$seeds" --tasks 3 -o "$work/cluster-run" \
    --cli "$cli" --wait -- "${options[@]}" >"$work/submit.log"
echo "experiment through Slurm done after $((SECONDS - started)) s"

local=$work/one-machine
"$cli" generate --seeds "$seeds" -o "$local/set" >/dev/null
"$cli" solve "$local/set" -o "$local/plans" "${options[@]}" >/dev/null 2>&1
"$cli" evaluate "$local/set" "$local/plans" --csv "$local/scores.csv" >/dev/null 2>&1

fail() {
    echo "FAILED: $*" >&2
    cat "$work/submit.log" >&2
    exit 1
}
run=$work/cluster-run
grep -q "7 instances: 7 feasible" "$work/submit.log" || fail "the merge job's output"
diff -r -x 'manifest.*' "$local/set" "$run/set" || fail "the instance files differ"
diff <(tail -n +3 "$local/set/manifest.csv") <(tail -n +3 "$run/set/manifest.csv") ||
    fail "the manifest rows differ"
plans=0
for plan in "$local/plans"/*.txt; do
    cmp "$plan" "$run/plans/$(basename "$plan")" || fail "$(basename "$plan") differs"
    plans=$((plans + 1))
done
((plans == 7)) || fail "$plans plans instead of 7"
"$cli" results compare "$local/plans" "$run/plans" || fail "the results differ"
cmp "$local/scores.csv" "$run/scores.csv" || fail "the scores differ"
grep -q '"merged_from"' "$run/plans/results.json" || fail "results.json does not name its parts"

bash "$scripts/slurm-local.sh" stop "$cluster"
[ ! -e "$cluster" ] || fail "stop left $cluster"
if pgrep -f -- "$cluster" >/dev/null; then fail "a daemon of the cluster still runs"; fi
echo "passed in $((SECONDS - started)) s"
