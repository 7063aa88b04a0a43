#!/usr/bin/env bash
# Every shipped script stops at its first failing command; the cluster
# scripts refuse bad arguments and a folder of another experiment before they
# submit or start anything, and an array task's success is its commands' exit
# status. (The cluster scripts run whole in slurm_experiment_test.sh; the
# build and test scripts are what CI runs.)
set -euo pipefail
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# `set -euo pipefail` before the first command: blank lines, comments and
# #SBATCH lines may come first.
for script in "$scripts"/*.sh; do
    first=$(grep -v -m 1 -e '^[[:space:]]*$' -e '^[[:space:]]*#' "$script")
    [ "$first" = "set -euo pipefail" ] || fail "$(basename "$script") starts with '$first'"
done

# Arguments refused with exit 2, nothing submitted: the sbatch found first
# on the PATH only says it was called.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
printf '#!/bin/sh\necho "$*" >>"%s/submitted"\necho 42\n' "$empty" >"$empty/sbatch"
chmod +x "$empty/sbatch"
# Each case: the arguments (all else valid), then the message expected.
while IFS='|' read -r arguments expected; do
    status=0
    # shellcheck disable=SC2086 # the words of each case
    PATH=$empty:$PATH bash "$scripts/slurm-experiment.sh" $arguments >/dev/null 2>"$empty/err" ||
        status=$?
    [ "$status" -eq 2 ] || fail "slurm-experiment.sh $arguments: exit $status, not 2"
    grep -q "^slurm-experiment: $expected" "$empty/err" ||
        fail "slurm-experiment.sh $arguments: '$(head -n 1 "$empty/err")', not '$expected'"
done <<'CASES'
-o out --tasks 2 --cli /bin/true|--seeds A..B needed
--seeds 1..10 -o out --cli /bin/true|--tasks N (N >= 1) needed
--seeds 1..10 --tasks 0 -o out --cli /bin/true|--tasks N (N >= 1) needed
--seeds 10..1 --tasks 1 -o out --cli /bin/true|--seeds 10..1 is empty
--seeds 1..3 --tasks 4 -o out --cli /bin/true|more tasks than seeds
--seeds 1..10 --tasks 2 --cli /bin/true|-o FOLDER needed
--seeds 1..10 --tasks 2 -o out --cli /nonexistent/lrpcity-cli|no lrpcity-cli
--seeds 1..10 --tasks 2 -o out --nodes 3|unknown argument '--nodes'
CASES
[ ! -e out ] || fail "a refused submission made its folder"
[ ! -e "$empty/submitted" ] || fail "a refused submission called sbatch"

# A folder that holds an experiment: the same arguments go on with it, other
# ones (or parts of unknown arguments) are refused without --force, which
# removes the experiment's own files and nothing else.
experiment=$empty/experiment
submit() {
    PATH=$empty:$PATH bash "$scripts/slurm-experiment.sh" --seeds 1..4 --tasks 2 \
        -o "$experiment" --cli /bin/true "$@" >/dev/null 2>"$empty/err"
}
rm -f "$empty/submitted"
submit -- --iterations 5 || fail "a first submission: $(cat "$empty/err")"
grep -qx 'solve options --iterations 5' "$experiment/experiment.txt" ||
    fail "experiment.txt: $(cat "$experiment/experiment.txt")"
mkdir -p "$experiment/parts/0/plans" && touch "$experiment/parts/0/plans/city-1.txt" "$experiment/mine.txt"
submit -- --iterations 5 || fail "the same submission again: $(cat "$empty/err")"
[ -e "$experiment/parts/0/plans/city-1.txt" ] || fail "the same submission removed a finished plan"
((2 * 2 == $(wc -l <"$empty/submitted"))) || fail "not two jobs per submission"
rm "$empty/submitted"
while IFS='|' read -r arguments; do
    status=0
    # shellcheck disable=SC2086 # the words of each case
    submit $arguments || status=$?
    [ "$status" -eq 1 ] || fail "$arguments into another experiment's folder: exit $status, not 1"
    grep -q "holds an experiment submitted with other arguments (.*parts.*): give --force" "$empty/err" ||
        fail "$arguments: '$(cat "$empty/err")'"
done <<'CASES'
-- --iterations 6
--sliders 10,10,10,10,10,10,10,0 -- --iterations 5
-- --iterations 5 --seed 2
CASES
[ ! -e "$empty/submitted" ] || fail "a refused submission called sbatch"
[ -e "$experiment/parts/0/plans/city-1.txt" ] || fail "a refused submission removed a plan"
submit --force -- --iterations 6 || fail "--force: $(cat "$empty/err")"
[ ! -e "$experiment/parts" ] || fail "--force kept the parts of the other experiment"
[ -e "$experiment/mine.txt" ] || fail "--force removed a file that is not the experiment's"
grep -qx 'solve options --iterations 6' "$experiment/experiment.txt" || fail "--force: experiment.txt"
rm "$experiment/experiment.txt"
mkdir "$experiment/plans"
status=0
submit -- --iterations 6 || status=$?
[ "$status" -eq 1 ] || fail "a folder with plans/ but no experiment.txt: exit $status, not 1"

# An array task run without Slurm, with a stand-in for the CLI that leaves
# the files a run leaves (a manifest, results) and exits as told: the task's
# status follows the commands' statuses alone, 3 being a finished run with
# rows that failed, whatever files are there.
cat >"$empty/cli" <<'CLI'
#!/bin/bash
command=$1
while (($#)); do
    if [ "$1" = -o ]; then out=$2; fi
    shift
done
mkdir -p "$out"
touch "$out/manifest.json" "$out/results.json"
echo "$command" >>"${out%/*}/calls"
case $command in
generate) exit "$GENERATE_STATUS" ;;
solve) exit "$SOLVE_STATUS" ;;
esac
CLI
chmod +x "$empty/cli"
# Each case: generate's status, solve's, then the task's and the commands run.
while read -r generate solve expected calls; do
    status=0
    rm -f "$empty/task/parts/1/calls"
    GENERATE_STATUS=$generate SOLVE_STATUS=$solve SLURM_ARRAY_TASK_ID=1 \
        bash "$scripts/slurm-solve-part.sh" "$empty/cli" "$empty/task" 1 4 2 10,10,10,10,10,10,10,10 \
        --iterations 5 >/dev/null 2>"$empty/err" || status=$?
    [ "$status" -eq "$expected" ] ||
        fail "task with generate $generate, solve $solve: exit $status, not $expected ($(cat "$empty/err"))"
    [ "$(paste -sd, "$empty/task/parts/1/calls")" = "$calls" ] ||
        fail "task with generate $generate, solve $solve ran $(paste -sd, "$empty/task/parts/1/calls")"
done <<'CASES'
0 0 0 generate,solve
3 0 0 generate,solve
0 3 0 generate,solve
3 3 0 generate,solve
1 0 1 generate
2 0 2 generate
0 1 1 generate,solve
0 2 2 generate,solve
0 130 130 generate,solve
CASES

status=0
bash "$scripts/slurm-local.sh" restart "$empty/cluster" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "slurm-local.sh restart: exit $status, not 2"
bash "$scripts/slurm-local.sh" stop "$empty/none" || fail "slurm-local.sh stop with no cluster"

((failures == 0))
