#!/usr/bin/env bash
#SBATCH --cpus-per-task=1
# One task of scripts/slurm-experiment.sh's array job: generates its share of
# the seeds (contiguous, the shares as even as can be) and solves it, in
# FOLDER/parts/TASK. A task run again (a node lost) makes the same files and
# keeps the plans already finished; plans made with other settings make solve
# refuse, and so fail the task.
# Arguments: CLI FOLDER FIRST LAST TASKS SLIDERS [SOLVE_OPTIONS...]
set -euo pipefail
cli=$1 out=$2 first=$3 last=$4 tasks=$5 sliders=$6
shift 6
task=${SLURM_ARRAY_TASK_ID:?not run as a task of an array job}
jobs=${SLURM_CPUS_PER_TASK:-1}
count=$((last - first + 1))
from=$((first + task * count / tasks))
to=$((first + (task + 1) * count / tasks - 1))
part=$out/parts/$task
echo "task $task: seeds $from..$to on $(hostname -s), $jobs CPUs"

# Runs a command of the CLI; its exit status 3 (done, with rows that failed:
# seeds that cannot be built are listed in the manifest, instances without a
# plan are rows of the results) lets the task go on, any other failure ends
# it with that status. Only the status counts: files an earlier run left say
# nothing about this one.
run() {
    local status=0
    "$cli" "$@" || status=$?
    if ((status != 0 && status != 3)); then
        echo "task $task: '$1' failed with exit status $status" >&2
        exit "$status"
    fi
}
# The bounds go into the experiment's own cache, where the final job's
# evaluate finds them, unless solve's options choose a cache.
cache=(--bound-cache "$out/bound-cache")
for option in "$@"; do
    case $option in --bound-cache | --bound-cache=* | --no-bound-cache) cache=() ;; esac
done
run generate --seeds "$from..$to" --sliders "$sliders" --jobs "$jobs" --force -o "$part/set"
run solve "$part/set" -o "$part/plans" --jobs "$jobs" "${cache[@]}" "$@"
echo "task $task: done"
