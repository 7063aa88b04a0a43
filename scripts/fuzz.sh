#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/), replays every input of
# fuzz/corpus/<target>/ once, then fuzzes each target for the given seconds
# (default 60). Any crash, sanitizer report, unexpected exception, timeout or
# memory blow-up fails the script; its input is kept in the scratch folder
# printed below. New corpus entries go to that scratch folder too, never into
# the repository's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(fuzz_seed fuzz_solution fuzz_sectors fuzz_view_text fuzz_evaluate fuzz_instance_body fuzz_manifest)

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLRPCITY_FUZZ=ON -DLRPCITY_TESTS=OFF -DLRPCITY_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

scratch="$(mktemp -d /tmp/lrpcity-fuzz-XXXXXX)"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
total_runs=0
finding() {
    tail -n 60 "$2" >&2
    echo "fuzz: FINDING in $1: see $2 (inputs kept under $scratch)" >&2
    exit 1
}

for target in "${targets[@]}"; do
    binary="build-fuzz/fuzz/$target"
    corpus="fuzz/corpus/$target"
    log="$scratch/$target.log"
    mkdir -p "$scratch/$target" "$scratch/$target.artifacts"

    # Regression replay: every stored input once, by name.
    mapfile -t inputs < <(find "$corpus" -type f | sort)
    if ! "$binary" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/$target.artifacts/" "${inputs[@]}" >"$log.replay" 2>&1; then
        finding "$target (corpus replay)" "$log.replay"
    fi

    # Fuzzing: new units go to the first folder, the scratch one.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$scratch/$target.artifacts/" \
        "$scratch/$target" "$corpus" >"$log" 2>&1; then
        finding "$target" "$log"
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    units="$(find "$scratch/$target" -type f | wc -l)"
    echo "fuzz: $target: ${#inputs[@]} stored inputs replayed, $runs runs in ${seconds}s, $units new corpus units"
    total_runs=$((total_runs + runs))
done
rm -rf "$scratch"
echo "fuzz: ${#targets[@]} targets, $total_runs runs, no finding"
echo "fuzz: ${#targets[@]} passed, 0 failed"
