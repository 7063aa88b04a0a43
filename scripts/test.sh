#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (gcc)
# with the Python module, its suite (the programs whose results hold numbers
# once more under a French locale), the module installed into Debian's python3
# and tested there, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), then a minute of fuzzing per reader
# (scripts/fuzz.sh), two at a time. Ends with the seconds each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

# Compilations are cached across runs and clones (ccache's own folder,
# ~/.cache/ccache unless CCACHE_DIR says otherwise); both builds fit in 5 GB.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

started=$SECONDS
stage_names=()
stage_starts=()
stage() {
    stage_names+=("$1")
    stage_starts+=("$SECONDS")
    echo "test.sh: $1 ($((SECONDS - started)) s)"
}
# The stage table, also after a failure (the last stage is the one that failed).
stage_table() {
    local status=$? n=${#stage_names[@]} end k
    ((n)) || return 0
    printf 'test.sh: %-48s %7s\n' "stage" "seconds"
    for ((k = 0; k < n; k++)); do
        end=$SECONDS
        ((k + 1 < n)) && end=${stage_starts[k + 1]}
        printf 'test.sh: %-48s %7d\n' "${stage_names[k]}" "$((end - stage_starts[k]))"
    done
    printf 'test.sh: %-48s %7d%s\n' "total" "$((SECONDS - started))" \
        "$( ((status == 0)) || echo "  (failed in the last stage)")"
}
trap stage_table EXIT

stage "installing the build packages"
bash scripts/setup.sh build python
# What only the tests use installs while the first build compiles.
setup_log="$(mktemp /tmp/lrpcity-setup-XXXXXX)"
bash scripts/setup.sh test >"$setup_log" 2>&1 &
setup_pid=$!
stage "building with gcc"
bash scripts/build.sh -DLRPCITY_TESTS=ON -DLRPCITY_PYTHON=ON
if ! wait "$setup_pid"; then
    cat "$setup_log" >&2
    echo "test.sh: installing the test packages failed" >&2
    exit 1
fi
cat "$setup_log"
rm -f "$setup_log"

stage "running the suite (and again under fr_FR.UTF-8)"
(cd build && ctest -j2 --output-on-failure)

stage "installing and testing the Python module"
cmake --install build --component python
bash scripts/test_python.sh -n 2

stage "building with clang, ASan and UBSan"
bash scripts/sanitized_build.sh
stage "running the suite under the sanitizers"
(cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest -j2 --output-on-failure)

stage "fuzzing"
bash scripts/fuzz.sh 60
