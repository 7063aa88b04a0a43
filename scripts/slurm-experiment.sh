#!/usr/bin/env bash
# An experiment on a Slurm cluster: an array job whose tasks each generate a
# share of the seeds and solve it (scripts/slurm-solve-part.sh), then a job
# that runs once they all succeeded, merges the parts' manifests and results,
# verifies the set and scores every plan (scripts/slurm-merge.sh). The
# merged folder holds what one machine would have made:
#
#   FOLDER/set/       the instances and their manifest     (generate)
#   FOLDER/plans/     the plans, results.csv, results.json (solve)
#   FOLDER/scores.csv the checker's table                   (evaluate)
#   FOLDER/parts/, FOLDER/logs/  each task's own folders and output
#
# Usage:
#   bash scripts/slurm-experiment.sh --seeds A..B --tasks N -o FOLDER
#        [--sliders P1,...,P8] [--cli PATH] [--wait] [-- SOLVE_OPTIONS...]
#
#   --cli     the lrpcity-cli every node runs (default: the one on the PATH)
#   --wait    return when the merge job has ended, with its exit status
#   after --  options for solve, such as --iterations 1000 or --time-limit 10
#
# The #SBATCH lines of the two job scripts (CPUs per task, time, partition)
# are for the cluster at hand to adjust; FOLDER must be on a file system
# every node sees.
set -euo pipefail

usage() {
    sed -n '/^# Usage:/,/^#   after/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

seeds="" tasks="" out="" sliders="10,10,10,10,10,10,10,10" cli="" wait=0
while (($#)); do
    case "$1" in
    --seeds) seeds=${2:?}; shift 2 ;;
    --tasks) tasks=${2:?}; shift 2 ;;
    -o) out=${2:?}; shift 2 ;;
    --sliders) sliders=${2:?}; shift 2 ;;
    --cli) cli=${2:?}; shift 2 ;;
    --wait) wait=1; shift ;;
    --) shift; break ;;
    *) echo "slurm-experiment: unknown argument '$1'" >&2; usage ;;
    esac
done
[[ $seeds =~ ^(-?[0-9]+)\.\.(-?[0-9]+)$ ]] || { echo "slurm-experiment: --seeds A..B needed" >&2; usage; }
first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
[[ $tasks =~ ^[1-9][0-9]*$ ]] || { echo "slurm-experiment: --tasks N (N >= 1) needed" >&2; usage; }
[ -n "$out" ] || { echo "slurm-experiment: -o FOLDER needed" >&2; usage; }
((last >= first)) || { echo "slurm-experiment: --seeds $seeds is empty" >&2; exit 2; }
((tasks <= last - first + 1)) || { echo "slurm-experiment: more tasks than seeds" >&2; exit 2; }
cli=$(command -v "${cli:-lrpcity-cli}") || { echo "slurm-experiment: no lrpcity-cli (give --cli)" >&2; exit 2; }
cli=$(realpath "$cli")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out/logs"
out=$(cd "$out" && pwd)

array=$(sbatch --parsable --job-name=lrpcity-solve --array="0-$((tasks - 1))" \
    --output="$out/logs/part-%a.txt" \
    "$here/slurm-solve-part.sh" "$cli" "$out" "$first" "$last" "$tasks" "$sliders" "$@")
array=${array%%;*}
# Cancelled, not left pending, when a task fails.
merge_options=(--parsable --job-name=lrpcity-merge --dependency="afterok:$array"
    --kill-on-invalid-dep=yes --output="$out/logs/merge.txt")
echo "slurm-experiment: array job $array (${tasks} tasks) solves seeds $seeds into $out/parts"
if ((wait)); then
    echo "slurm-experiment: waiting for the merge job"
    status=0
    sbatch --wait "${merge_options[@]}" "$here/slurm-merge.sh" "$cli" "$out" "$tasks" >/dev/null ||
        status=$?
    cat "$out/logs/merge.txt" 2>/dev/null || echo "slurm-experiment: the merge job did not run" >&2
    exit "$status"
fi
merge=$(sbatch "${merge_options[@]}" "$here/slurm-merge.sh" "$cli" "$out" "$tasks")
echo "slurm-experiment: merge job ${merge%%;*} runs once every task has succeeded; its output goes to $out/logs/merge.txt"
