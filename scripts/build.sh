#!/usr/bin/env bash
# Configures and builds lrpcity in build/ (Release, with the tests; benchmarks only with -DLRPCITY_BENCH=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
