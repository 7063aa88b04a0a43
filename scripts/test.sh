#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (gcc),
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), then a minute of fuzzing per reader (scripts/fuzz.sh), two at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && ctest -j2 --output-on-failure)

# One clang build with AddressSanitizer and UndefinedBehaviorSanitizer serves
# both the sanitized suite and the fuzz targets (scripts/fuzz.sh configures
# build-fuzz the same way), so the code is compiled twice in all, not three
# times. Optimised like the release build, so the reference checks stay quick.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLRPCITY_SANITIZE=ON -DLRPCITY_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"
(cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest -j2 --output-on-failure)

bash scripts/fuzz.sh 60
