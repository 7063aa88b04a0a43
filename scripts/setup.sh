#!/usr/bin/env bash
# Installs the Debian packages lrpcity needs; quiet and quick when they are all there.
#
#   bash scripts/setup.sh              what the build, the Python module and every test use
#   bash scripts/setup.sh build        only what the build uses (compilers, Qt, libraries)
#   bash scripts/setup.sh python       what the Python module adds (-DLRPCITY_PYTHON=ON)
#   bash scripts/setup.sh test         only what the tests add: clang for the sanitized
#                                      build and the fuzzers, the independent readers,
#                                      and Slurm with munge
#   bash scripts/setup.sh bench        Google Benchmark, for -DLRPCITY_BENCH=ON
#
# Groups may be combined (`setup.sh build bench`).
set -euo pipefail

build_packages=(
    build-essential cmake ninja-build pkg-config
    ccache # rebuilds in fresh clones (CI, worktrees) reuse earlier compilations
    lld    # links several times faster than ld
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    libjpeg62-turbo-dev
    libgtest-dev
    libcli11-dev nlohmann-json3-dev
    libssl-dev # SHA-256 of set files; Qt's is the fallback, several times slower
    coinor-libcbc-dev # the solver's lower bound: a mixed integer relaxation
    fonts-wine fonts-dejavu-core
)
# For Debian's python3, not any other interpreter on the PATH.
python_packages=(
    python3-dev pybind11-dev python3-pybind11
    python3-numpy    # the instance's tables as arrays (lists without it)
    python3-networkx # Instance.to_networkx()
    python3-matplotlib # lrpcity.plots, python3 -m lrpcity plot
    python3-pandas   # Results.to_dataframe()
)
test_packages=(
    clang-14 libclang-rt-14-dev lld-14 # the sanitized build and the fuzz targets
    # Independent readers that the tests run on our exports and figures.
    python3 python3-networkx python3-osmnx python3-jsonschema
    gdal-bin librsvg2-bin poppler-utils
    locales # fr_FR.UTF-8: the suites whose results hold numbers run once under it
    # A one-node Slurm cluster for the cluster scripts' test (scripts/slurm-local.sh).
    slurmctld slurmd slurm-client munge
    # The Python module's tests, its type hints' check, and examples/experiment.py.
    python3-pytest python3-mypy python3-pandas python3-matplotlib
    python3-pytest-xdist # the Python tests run on both cores
    strace # a kill between the renames of a group (reference submit)
    # The HTML view in a real browser, headless.
    chromium chromium-driver python3-selenium
)
bench_packages=(libbenchmark-dev)

groups=("$@")
((${#groups[@]})) || groups=(build python test)
packages=()
for group in "${groups[@]}"; do
    case "$group" in
    build) packages+=("${build_packages[@]}") ;;
    python) packages+=("${python_packages[@]}") ;;
    test) packages+=("${test_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
    *)
        echo "setup: unknown group '$group' (expected build, python, test or bench)" >&2
        exit 2
        ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale whose decimal mark is ",", for the tests that numbers ignore it.
if [[ " ${groups[*]} " == *" test "* ]] && ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $SUDO locale-gen >/dev/null
fi
