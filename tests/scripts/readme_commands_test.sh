#!/usr/bin/env bash
# The README's command-line examples, run as a reader would paste them: every
# indented line that starts with build/lrpcity-cli or bash reference/, in
# order, in one empty folder where build/ is the build under test and
# reference/ the repository's. Usage: readme_commands_test.sh BUILD_DIR
set -euo pipefail
repository="$(cd "$(dirname "$0")/../.." && pwd)"
readme="$repository/README.md"
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
ln -s "$repository/reference" "$work/reference"
cd "$work"
commands=$(grep -E '^    (build/lrpcity-cli |bash reference/)' "$readme" | sed 's/^    //')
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
