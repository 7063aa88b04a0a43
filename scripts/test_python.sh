#!/usr/bin/env bash
# Runs the Python tests (tests/python) against the lrpcity module installed in
# Debian's python3 (cmake --install build --component python), comparing it
# with build/lrpcity-cli. Arguments go to pytest (-k NAME, -x, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
python=/usr/bin/python3
# The installed module, not a build tree someone put on the path.
unset PYTHONPATH
module="$(cd /tmp && "$python" -c 'import lrpcity; print(lrpcity.__file__)')"
echo "test_python.sh: testing $module"
status=0
"$python" -m pytest -q tests/python --cli build/lrpcity-cli "$@" || status=$?
if ((status == 5)); then
    # pytest's "no tests were collected": a run that tested nothing has not passed.
    echo "test_python.sh: no Python tests were collected" >&2
    exit 1
fi
exit "$status"
