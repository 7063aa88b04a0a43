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
#   FOLDER/experiment.txt        the arguments it was submitted with
#
# Usage:
#   bash scripts/slurm-experiment.sh --seeds A..B --tasks N -o FOLDER
#        [--sliders P1,...,P8] [--cli PATH] [--wait] [--force] [-- SOLVE_OPTIONS...]
#
#   --cli     the lrpcity-cli every node runs (default: the one on the PATH)
#   --wait    return once the jobs have ended: exit status 0 when every task
#             and the merge succeeded, else the failing jobs and their logs
#             are named on standard error
#   --force   FOLDER holds an experiment submitted with other arguments:
#             remove it and start from nothing (the same arguments go on
#             where the experiment stopped, without --force)
#   after --  options for solve, such as --iterations 1000 or --time-limit 10
#
# The #SBATCH lines of the two job scripts (CPUs per task, time, partition)
# are for the cluster at hand to adjust; FOLDER must be on a file system
# every node sees.
set -euo pipefail

usage() {
    sed -n '/^# Usage:/,/^#   after --/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

seeds="" tasks="" out="" sliders="10,10,10,10,10,10,10,10" cli="" wait=0 force=0
while (($#)); do
    case "$1" in
    --seeds) seeds=${2:?}; shift 2 ;;
    --tasks) tasks=${2:?}; shift 2 ;;
    -o) out=${2:?}; shift 2 ;;
    --sliders) sliders=${2:?}; shift 2 ;;
    --cli) cli=${2:?}; shift 2 ;;
    --wait) wait=1; shift ;;
    --force) force=1; shift ;;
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

# What makes the experiment: submitted again with the same, it goes on where
# it stopped (each task's solve keeps its finished plans); with other
# arguments it is refused, as solve refuses a folder of another experiment's
# plans, unless --force starts it from nothing.
arguments="seeds $first..$last
tasks $tasks
sliders $sliders
solve options$(printf ' %q' "$@")"
outputs=(parts set plans logs scores.csv experiment.txt)
if [ -e "$out/experiment.txt" ] && [ "$(cat "$out/experiment.txt")" = "$arguments" ]; then
    echo "slurm-experiment: $out holds this experiment already: it goes on where it stopped"
else
    held=()
    for name in "${outputs[@]}"; do
        if [ -e "$out/$name" ]; then held+=("$name"); fi
    done
    if ((${#held[@]})); then
        if ((!force)); then
            echo "slurm-experiment: $out holds an experiment submitted with other arguments" \
                "(${held[*]}; see $out/experiment.txt): give --force to remove it and start" \
                "again, or another folder" >&2
            exit 1
        fi
        for name in "${held[@]}"; do rm -rf "${out:?}/$name"; done
    fi
fi
mkdir -p "$out/logs"
out=$(cd "$out" && pwd)
printf '%s\n' "$arguments" >"$out/.experiment.txt.part"
mv "$out/.experiment.txt.part" "$out/experiment.txt"

array=$(sbatch --parsable --job-name=lrpcity-solve --array="0-$((tasks - 1))" \
    --output="$out/logs/part-%a.txt" \
    "$here/slurm-solve-part.sh" "$cli" "$out" "$first" "$last" "$tasks" "$sliders" "$@")
array=${array%%;*}
echo "slurm-experiment: array job $array (${tasks} tasks) solves seeds $seeds into $out/parts"
# Cancelled, not left pending, when a task fails.
merge=$(sbatch --parsable --job-name=lrpcity-merge --dependency="afterok:$array" \
    --kill-on-invalid-dep=yes --output="$out/logs/merge.txt" \
    "$here/slurm-merge.sh" "$cli" "$out" "$tasks")
merge=${merge%%;*}
if ((!wait)); then
    echo "slurm-experiment: merge job $merge runs once every task has succeeded; its output goes to $out/logs/merge.txt"
    exit 0
fi

# Slurm's records of a job (each task of an array), one line each:
# TASK STATE EXIT_CODE REASON, TASK being the array index (or a range of
# indices still pending), "-" for a job that is no array. Fails when Slurm
# holds no record of the job (it forgets ended jobs after MinJobAge).
records() {
    local text
    text=$(scontrol --oneliner show job "$1" 2>/dev/null) || return 1
    awk '{
        task = "-"; state = "?"; code = "?"; reason = "-"
        for (i = 1; i <= NF; i++) {
            split($i, pair, "=")
            if (pair[1] == "ArrayTaskId") task = pair[2]
            else if (pair[1] == "JobState") state = pair[2]
            else if (pair[1] == "ExitCode") code = pair[2]
            else if (pair[1] == "Reason") reason = pair[2]
        }
        print task, state, code, reason
    }' <<<"$text"
}
ended() {
    case "$1" in
    COMPLETED | FAILED | CANCELLED | TIMEOUT | NODE_FAIL | PREEMPTED | BOOT_FAIL | DEADLINE | OUT_OF_MEMORY) return 0 ;;
    *) return 1 ;;
    esac
}
# True while any record of job $1 is not in a final state.
running() {
    local task state code reason
    while read -r task state code reason; do
        ended "$state" || return 0
    done < <(records "$1" || true)
    return 1
}

# Both jobs waited for: a failing task cancels the merge at once while the
# other tasks may still run, and a folder is reused only once they are done.
# Slurm is asked again after a tenth of the time waited so far (1 s to 10 s):
# the end is seen at most 10% late, and a long experiment costs the
# controller a query every 10 s.
echo "slurm-experiment: waiting for the array job and the merge job"
waiting_since=$SECONDS
while running "$array" || running "$merge"; do
    delay=$(((SECONDS - waiting_since) / 10))
    sleep $((delay < 1 ? 1 : delay > 10 ? 10 : delay))
done

# What failed, each task by its index and log.
describe() {
    local state=$1 code=$2
    case "$state" in
    FAILED) echo "failed with exit status ${code%%:*}" ;;
    CANCELLED) echo "was cancelled" ;;
    TIMEOUT) echo "reached its time limit" ;;
    *) echo "ended in state $state (exit code $code)" ;;
    esac
}
status=0
if task_records=$(records "$array"); then
    while read -r task state code reason; do
        [ "$state" = COMPLETED ] && [ "$code" = 0:0 ] && continue
        if [ -s "$out/logs/part-$task.txt" ]; then
            echo "slurm-experiment: task $task $(describe "$state" "$code"): its log is" \
                "$out/logs/part-$task.txt" >&2
        else
            echo "slurm-experiment: task $task did not run ($state, $reason)" >&2
        fi
        status=1
    done <<<"$task_records"
fi
merge_record=$(records "$merge") || {
    echo "slurm-experiment: Slurm holds no record of the merge job $merge: see $out/logs/" >&2
    exit 1
}
read -r _ state code reason <<<"$merge_record"
if [ "$state" = COMPLETED ] && [ "$code" = 0:0 ]; then
    cat "$out/logs/merge.txt"
    exit "$status"
fi
if [ -e "$out/logs/merge.txt" ]; then
    cat "$out/logs/merge.txt" >&2
    echo "slurm-experiment: the merge job $(describe "$state" "$code"): its log is $out/logs/merge.txt" >&2
    code=${code%%:*}
    exit $((code > 0 ? code : 1))
fi
if ((status == 0)); then
    echo "slurm-experiment: the merge job did not run ($state, $reason), and no task of array job $array is known to have failed: see $out/logs/" >&2
else
    echo "slurm-experiment: the merge job did not run: a task failed" >&2
fi
exit 1
