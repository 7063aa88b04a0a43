#!/usr/bin/env bash
# The README's command-line examples, run as a reader would paste them: every
# indented line that starts with build/lrpcity-cli, in order, in one empty
# folder where build/ is the build under test. Usage: readme_commands_test.sh BUILD_DIR
set -euo pipefail
readme="$(cd "$(dirname "$0")/../.." && pwd)/README.md"
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
cd "$work"
commands=$(grep -E '^    build/lrpcity-cli ' "$readme" | sed 's/^    //')
[ -n "$commands" ] || { echo "FAILED: no command found in $readme" >&2; exit 1; }
while IFS= read -r command; do
    echo "+ $command"
    status=0
    bash -c "$command" >"$work/out" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/out" >&2
        echo "FAILED (exit $status): $command" >&2
        exit 1
    fi
done <<<"$commands"
