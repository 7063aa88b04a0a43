#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (gcc)
# with the Python module, installed into Debian's python3 and tested there,
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), then a minute of fuzzing per reader (scripts/fuzz.sh), two at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
stage() { echo "test.sh: $1 ($((SECONDS - started)) s)"; }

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

stage "running the suite"
(cd build && ctest -j2 --output-on-failure)
stage "running the suites that draw numbers again under a French locale"
# Qt takes the user's locale for the C library too: "," becomes the decimal mark.
(cd build && LC_ALL=fr_FR.UTF-8 ctest -j2 --output-on-failure -R '^(figure|render|cli|app):')

stage "installing and testing the Python module"
cmake --install build --component python
bash scripts/test_python.sh

stage "building with clang, ASan and UBSan"
bash scripts/sanitized_build.sh
stage "running the suite under the sanitizers"
(cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest -j2 --output-on-failure)

stage "fuzzing"
bash scripts/fuzz.sh 60
stage "done"
