#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/), replays every input of
# fuzz/corpus/<target>/ once, then fuzzes each target for the given seconds
# (default 60) of one core, two processes at a time: with an odd number of
# targets the last one runs as two processes of half the time each, on the
# same corpus, so no core waits while one target finishes alone. Any crash, sanitizer report, unexpected exception, timeout or
# memory blow-up fails the script; its input is kept in the scratch folder
# printed below. New corpus entries go to that scratch folder too, never into
# the repository's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(fuzz_seed fuzz_solution fuzz_sectors fuzz_view_text fuzz_evaluate fuzz_instance_body fuzz_manifest
    fuzz_seed_list fuzz_results fuzz_classic)
# Test fixtures that seed a target too, kept once where the tests read them:
# replayed with its corpus and given to the fuzzer as extra seeds.
declare -A fixtures=(
    [fuzz_solution]=tests/data/solutions
    [fuzz_sectors]=tests/data/sectors
    [fuzz_instance_body]=docs/render/city.dat
)

# The sanitized test build of scripts/test.sh: the two share one tree.
bash scripts/sanitized_build.sh "${targets[@]}"

scratch="$(mktemp -d /tmp/lrpcity-fuzz-XXXXXX)"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
finding() {
    tail -n 60 "$2" >&2
    echo "fuzz: FINDING in $1: see $2 (inputs kept under $scratch)" >&2
    exit 1
}

# Replays and fuzzes one target for the given seconds (default: all of them);
# part 2 of a target run in two halves fuzzes only, the replay being part 1's.
fuzz_target() {
    local target="$1" seconds="${2:-$seconds}" part="${3:-1}"
    local binary="build-fuzz/fuzz/$target"
    local corpus="fuzz/corpus/$target"
    local seeds=("$corpus")
    if [[ -n "${fixtures[$target]:-}" ]]; then seeds+=(${fixtures[$target]}); fi
    local log="$scratch/$target.$part.log"
    mkdir -p "$scratch/$target" "$scratch/$target.artifacts"

    # Regression replay: every stored input once, by name.
    local inputs=()
    if ((part == 1)); then
        mapfile -t inputs < <(find "${seeds[@]}" -type f | sort)
        if ! "$binary" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$scratch/$target.artifacts/" "${inputs[@]}" >"$log.replay" 2>&1; then
            finding "$target (corpus replay)" "$log.replay"
        fi
    fi

    # Fuzzing: new units go to the first folder, the scratch one.
    local extra=()
    if ((${#seeds[@]} > 1)); then
        extra=(-seed_inputs="$(find "${seeds[@]:1}" -type f | sort | paste -sd, -)")
    fi
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$scratch/$target.artifacts/" "${extra[@]}" \
        "$scratch/$target" "$corpus" >"$log" 2>&1; then
        finding "$target" "$log"
    fi
    local runs units
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    units="$(find "$scratch/$target" -type f | wc -l)"
    echo "$runs" >"$scratch/$target.$part.runs"
    if ((part == 1)); then
        echo "fuzz: $target: ${#inputs[@]} stored inputs replayed, $runs runs in ${seconds}s, $units new corpus units"
    else
        echo "fuzz: $target: $runs more runs in a second process of ${seconds}s"
    fi
}

# Two processes at a time, one per core; each target gets its full time of
# one core.
jobs=()
last=$((${#targets[@]} - 1))
for target in "${targets[@]:0:last}"; do jobs+=("$target $seconds 1"); done
if ((${#targets[@]} % 2)); then
    half=$(((seconds + 1) / 2))
    jobs+=("${targets[last]} $half 1" "${targets[last]} $half 2")
else
    jobs+=("${targets[last]} $seconds 1")
fi
failed=0
running=0
for job in "${jobs[@]}"; do
    if ((running == 2)); then
        wait -n || failed=$((failed + 1))
        running=$((running - 1))
    fi
    # shellcheck disable=SC2086 # a job is "target seconds part"
    fuzz_target $job &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=$((failed + 1))
    running=$((running - 1))
done
if ((failed > 0)); then
    echo "fuzz: ${#targets[@]} targets, $failed with a finding (inputs kept under $scratch)" >&2
    echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
    exit 1
fi
total_runs=0
for runs in "$scratch"/*.runs; do
    total_runs=$((total_runs + $(cat "$runs")))
done
rm -rf "$scratch"
echo "fuzz: ${#targets[@]} targets, $total_runs runs, no finding"
echo "fuzz: ${#targets[@]} passed, 0 failed"
