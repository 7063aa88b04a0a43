#!/usr/bin/env bash
# The cluster scripts as a user runs them: a one-node Slurm cluster started by
# scripts/slurm-local.sh, an experiment submitted to it by
# scripts/slurm-experiment.sh, and its merged set, plans, results and scores
# compared with a one-machine run of the same seeds: the same files, byte for
# byte, but for the seconds in the results and the command lines in the
# manifests. Then a task that fails (a stand-in for the CLI fails one task's
# solve): --wait exits non-zero naming the task and its log; the same
# experiment submitted again goes on and ends; other solve options into a
# used folder start clean with --force. Skipped (77) without root or without
# the Slurm packages.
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
    bash "$scripts/slurm-local.sh" stop "$work/recipe-cluster" || true
    rm -rf "$work"
}
trap cleanup EXIT

# Two free ports from $1 on, so that a cluster already running elsewhere is
# left alone.
free_ports() {
    local port=$1
    while (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null || (: </dev/tcp/127.0.0.1/$((port + 1))) 2>/dev/null; do
        port=$((port + 2))
    done
    echo "$port"
}
port=$(free_ports 16817)
started=$SECONDS
LRPCITY_SLURM_PORT=$port bash "$scripts/slurm-local.sh" start "$cluster" >"$work/start.txt"
eval "$(cat "$work/start.txt")"
echo "cluster up in $((SECONDS - started)) s (port $port)"

# The scenarios below are independent of each other (each its own folder)
# and run at once, as several users' experiments share a cluster: the test
# waits on Slurm's scheduling, not on the machine. Each writes its log to
# $work/<scenario>.log; a failure prints that log.
fail() {
    echo "FAILED: $*" >&2
    cat "$log" >&2
    exit 1
}

seeds=1..7
options=(--iterations 20 --seed 3)
run=$work/cluster-run

# The experiment through Slurm against one machine, then other solve options
# into its folder: refused without --force, a new experiment with it.
experiment_and_reruns() {
    log=$work/experiment.log
    bash "$scripts/slurm-experiment.sh" --seeds "$seeds" --tasks 3 -o "$run" \
        --cli "$cli" --wait -- "${options[@]}" >"$log" 2>&1 || fail "the experiment through Slurm"
    echo "experiment through Slurm done after $((SECONDS - started)) s"

    local one=$work/one-machine
    "$cli" generate --seeds "$seeds" -o "$one/set" >/dev/null
    "$cli" solve "$one/set" -o "$one/plans" "${options[@]}" >/dev/null 2>&1
    "$cli" evaluate "$one/set" "$one/plans" --csv "$one/scores.csv" >/dev/null 2>&1

    grep -q "7 instances: 7 feasible" "$log" || fail "the merge job's output"
    diff -r -x 'manifest.*' "$one/set" "$run/set" || fail "the instance files differ"
    diff <(tail -n +3 "$one/set/manifest.csv") <(tail -n +3 "$run/set/manifest.csv") ||
        fail "the manifest rows differ"
    local plans=0 plan
    for plan in "$one/plans"/*.txt; do
        cmp "$plan" "$run/plans/$(basename "$plan")" || fail "$(basename "$plan") differs"
        plans=$((plans + 1))
    done
    ((plans == 7)) || fail "$plans plans instead of 7"
    "$cli" results compare "$one/plans" "$run/plans" || fail "the results differ"
    cmp "$one/scores.csv" "$run/scores.csv" || fail "the scores differ"
    grep -q '"merged_from"' "$run/plans/results.json" || fail "results.json does not name its parts"

    local status=0
    bash "$scripts/slurm-experiment.sh" --seeds "$seeds" --tasks 3 -o "$run" --cli "$cli" --wait \
        -- --iterations 5 --seed 3 >"$log" 2>&1 || status=$?
    ((status == 1)) || fail "other options into a used folder: exit $status, not 1"
    grep -q '"iterations": 20' "$run/plans/results.json" || fail "the refused rerun changed the results"
    bash "$scripts/slurm-experiment.sh" --seeds 1..3 --tasks 2 -o "$run" --cli "$cli" --wait --force \
        -- --iterations 5 --seed 3 >"$log" 2>&1 || fail "other options with --force"
    grep -q "3 instances: 3 feasible" "$log" || fail "the merge job's output with --force"
    grep -q '"iterations": 5' "$run/plans/results.json" || fail "--force: the old settings in results.json"
    [ ! -e "$run/parts/2" ] || fail "--force left the old experiment's task 2"
    echo "reruns done after $((SECONDS - started)) s"
}

# One task's solve fails (exit 5): the merge does not run, and --wait says
# which task failed and where its log is. Then the same experiment again, once
# the fault is mended: task 0 keeps its plans, task 1 solves, the merge runs.
failing_task() {
    log=$work/failing.log
    cat >"$work/failing-cli" <<CLI
#!/bin/bash
if [ "\$1" = solve ] && [ "\$2" = "$work/failing/parts/1/set" ]; then
    echo "solve fails here on purpose" >&2
    exit 5
fi
exec "$cli" "\$@"
CLI
    chmod +x "$work/failing-cli"
    local failing=(--seeds 1..4 --tasks 2 -o "$work/failing" --wait -- --iterations 5)
    local status=0
    bash "$scripts/slurm-experiment.sh" --cli "$work/failing-cli" "${failing[@]}" \
        >"$log" 2>&1 || status=$?
    ((status != 0)) || fail "a failing task: exit 0"
    grep -q "task 1 failed with exit status 5: its log is $work/failing/logs/part-1.txt" \
        "$log" || fail "the failing task is not named with its log"
    grep -q "the merge job did not run" "$log" || fail "the merge job is not said not to run"
    grep -q "solve fails here on purpose" "$work/failing/logs/part-1.txt" || fail "task 1's log"
    [ ! -e "$work/failing/scores.csv" ] || fail "scores.csv after a failed task"
    if grep -q "task 0" "$log"; then fail "task 0 named as failed"; fi
    echo "failing task reported after $((SECONDS - started)) s"

    bash "$scripts/slurm-experiment.sh" --cli "$cli" "${failing[@]}" >"$log" 2>&1 ||
        fail "the experiment submitted again"
    grep -q "4 instances: 4 feasible" "$log" || fail "the merge job's output, submitted again"
    grep -q "kept from an earlier run" "$work/failing/logs/part-0.txt" || fail "task 0 did not keep its plans"
    echo "failing task mended after $((SECONDS - started)) s"
}

# The merge job fails (verify exits 4): --wait exits with its status and
# names its log.
failing_merge() {
    log=$work/failing-merge.log
    cat >"$work/failing-merge-cli" <<CLI
#!/bin/bash
if [ "\$1" = verify ]; then
    echo "verify fails here on purpose" >&2
    exit 4
fi
exec "$cli" "\$@"
CLI
    chmod +x "$work/failing-merge-cli"
    local status=0
    bash "$scripts/slurm-experiment.sh" --cli "$work/failing-merge-cli" --seeds 1..2 --tasks 1 \
        -o "$work/failing-merge" --wait -- --iterations 2 >"$log" 2>&1 || status=$?
    ((status == 4)) || fail "a failing merge job: exit $status, not 4"
    grep -q "the merge job failed with exit status 4: its log is $work/failing-merge/logs/merge.txt" \
        "$log" || fail "the failing merge job is not named with its log"
    grep -q "verify fails here on purpose" "$log" || fail "the merge job's log is not shown"
    echo "failing merge job reported after $((SECONDS - started)) s"
}

# docs/experiments.md's recipe as written, pasted at the repository's top (a
# folder holding the build and the scripts), on a cluster of its own.
recipe() {
    log=$work/recipe.log
    local recipe
    recipe=$(awk '/^### A cluster on this machine/ { on = 1 }
                  on && /^    / { print substr($0, 5); found = 1; next }
                  found { exit }' "$scripts/../docs/experiments.md")
    [ -n "$recipe" ] || fail "no recipe in docs/experiments.md"
    mkdir "$work/repository"
    ln -s "$(dirname "$cli")" "$work/repository/build"
    ln -s "$scripts" "$work/repository/scripts"
    (cd "$work/repository" && TMPDIR=$work LRPCITY_SLURM_DIR=$work/recipe-cluster \
        LRPCITY_SLURM_PORT=$(free_ports $((port + 2))) bash -c "set -euo pipefail
$recipe") >"$log" 2>&1 || fail "the recipe of docs/experiments.md"
    grep -q "20 instances: 20 feasible" "$log" || fail "the recipe's merge job"
    grep -qx "the same (the seconds are not compared)" "$log" || fail "the recipe's compare"
    [ ! -e "$work/recipe-cluster" ] || fail "the recipe's stop left its cluster"
    echo "recipe done after $((SECONDS - started)) s"
}

pids=()
for scenario in experiment_and_reruns failing_task failing_merge recipe; do
    "$scenario" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
((failed == 0)) || exit 1

log=/dev/null
bash "$scripts/slurm-local.sh" stop "$cluster"
[ ! -e "$cluster" ] || fail "stop left $cluster"
if pgrep -f -- "$cluster" >/dev/null; then fail "a daemon of the cluster still runs"; fi
echo "passed in $((SECONDS - started)) s"
