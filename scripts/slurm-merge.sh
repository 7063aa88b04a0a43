#!/usr/bin/env bash
#SBATCH --cpus-per-task=1
# The last job of scripts/slurm-experiment.sh, once every task succeeded:
# gathers the parts into FOLDER/set and FOLDER/plans, merges their manifests
# and results (both refuse parts that disagree), verifies the set, and scores
# every plan into FOLDER/scores.csv. Those three are rebuilt from the parts
# each time: an experiment submitted again merges again.
# Arguments: CLI FOLDER TASKS
set -euo pipefail
cli=$1 out=$2 tasks=$3
rm -rf "$out/set" "$out/plans" "$out/scores.csv"
sets=() plans=()
for ((task = 0; task < tasks; task++)); do
    sets+=("$out/parts/$task/set")
    plans+=("$out/parts/$task/plans")
done
mkdir -p "$out/set" "$out/plans"
for ((task = 0; task < tasks; task++)); do
    find "${sets[task]}" -maxdepth 1 -type f -name '*.dat' -exec cp -p -t "$out/set" {} +
    find "${plans[task]}" -maxdepth 1 -type f \( -name '*.txt' -o -name '*.json' \) \
        ! -name 'results.*' -exec cp -p -t "$out/plans" {} +
done
"$cli" manifest merge "${sets[@]}" -o "$out/set" --force
"$cli" verify "$out/set"
"$cli" results merge "${plans[@]}" -o "$out/plans" --force
# Infeasible or missing plans are part of the table (exit 3), not a failure.
status=0
# The tasks kept the bounds in the experiment's cache: none is computed again.
"$cli" evaluate "$out/set" "$out/plans" --csv "$out/scores.csv" --force \
    --bound-cache "$out/bound-cache" || status=$?
((status == 0 || status == 3)) || exit "$status"
