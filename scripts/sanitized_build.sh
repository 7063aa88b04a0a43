#!/usr/bin/env bash
# Configures and builds build-fuzz/: clang-14 with AddressSanitizer and
# UndefinedBehaviorSanitizer, the test programs and the libFuzzer targets in one
# tree, so CI compiles the code twice in all (this and build/). Extra arguments
# are build targets (default: all).
#
# -O1 keeps the sanitized suite quick to run; line tables are all the reports
# need, and far cheaper to compile and link than full debug information;
# lld links the sanitized programs several times faster than the default linker.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
    -DLRPCITY_SANITIZE=ON -DLRPCITY_FUZZ=ON >/dev/null
if (($#)); then
    cmake --build build-fuzz -j"$(nproc)" --target "$@"
else
    cmake --build build-fuzz -j"$(nproc)"
fi
