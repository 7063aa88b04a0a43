#!/usr/bin/env bash
# Configures and builds lrpcity in build/ (Release): the window, the command
# line and their libraries, without the tests. Arguments are CMake options,
# which win over these: -DLRPCITY_TESTS=ON for the tests (scripts/test.sh
# builds them), -DLRPCITY_PYTHON=ON for the Python module,
# -DLRPCITY_BENCH=ON for the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLRPCITY_TESTS=OFF "$@" >/dev/null
cmake --build build -j"$(nproc)"
