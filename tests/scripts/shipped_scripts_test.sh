#!/usr/bin/env bash
# Every shipped script stops at its first failing command, and the cluster
# scripts refuse bad arguments before they submit or start anything. (The
# cluster scripts run whole in slurm_experiment_test.sh; the build and test
# scripts are what CI runs.)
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
    first=$(grep -v -e '^[[:space:]]*$' -e '^[[:space:]]*#' "$script" | head -n 1)
    [ "$first" = "set -euo pipefail" ] || fail "$(basename "$script") starts with '$first'"
done

# Arguments refused with exit 2, nothing submitted: the sbatch found first
# on the PATH only says it was called.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
printf '#!/bin/sh\ntouch "%s/submitted"\n' "$empty" >"$empty/sbatch"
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

status=0
bash "$scripts/slurm-local.sh" restart "$empty/cluster" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "slurm-local.sh restart: exit $status, not 2"
bash "$scripts/slurm-local.sh" stop "$empty/none" || fail "slurm-local.sh stop with no cluster"

((failures == 0))
