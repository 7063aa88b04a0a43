#!/usr/bin/env bash
#SBATCH --cpus-per-task=1
# One task of scripts/slurm-experiment.sh's array job: generates its share of
# the seeds (contiguous, the shares as even as can be) and solves it, in
# FOLDER/parts/TASK. A task run again (a node lost) makes the same files and
# keeps the plans already finished.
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

# Seeds whose instance cannot be built are listed in the manifest (exit 1);
# anything else stops the task.
status=0
"$cli" generate --seeds "$from..$to" --sliders "$sliders" --jobs "$jobs" --force \
    -o "$part/set" || status=$?
if ((status != 0)) && { ((status != 1)) || [ ! -f "$part/set/manifest.json" ]; }; then
    exit "$status"
fi
# An instance without a plan is a row of the results (exit 1); anything else
# stops the task.
# The bounds go into the experiment's own cache, where the final job's
# evaluate finds them, unless solve's options choose a cache.
cache=(--bound-cache "$out/bound-cache")
for option in "$@"; do
    case $option in --bound-cache | --bound-cache=* | --no-bound-cache) cache=() ;; esac
done
status=0
"$cli" solve "$part/set" -o "$part/plans" --jobs "$jobs" "${cache[@]}" "$@" || status=$?
if ((status != 0)) && { ((status != 1)) || [ ! -f "$part/plans/results.json" ]; }; then
    exit "$status"
fi
