#!/usr/bin/env bash
# Builds the reference library lrpcity-ref (or its quick subset) into FOLDER:
#
#   bash reference/build.sh [--quick] [--cli build/lrpcity-cli] FOLDER
#
# Each class is one set of sliders, each size class a node range; the
# instances are the first seeds of the class's range whose city falls in the
# size class. The frozen manifest (reference/library/manifest.json, or
# reference/quick/manifest.json) is then copied in and `verify` rebuilds every
# instance from its row and compares the bytes: a generator that no longer
# makes the same cities fails here, never silently.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cli=build/lrpcity-cli
quick=0
while (($#)); do
    case "$1" in
    --quick) quick=1 ;;
    --cli) cli=$2; shift ;;
    -*) echo "reference/build.sh: unknown option $1 (expected --quick, --cli or FOLDER)" >&2; exit 2 ;;
    *) break ;;
    esac
    shift
done
(($# == 1)) || { echo "usage: bash reference/build.sh [--quick] [--cli CLI] FOLDER" >&2; exit 2; }
out=$1
frozen="$here/library"
((quick)) && frozen="$here/quick"

# class  first seed  sliders (the parameter dialog's order)
classes=(
    "default 1 10,10,10,10,10,10,10,10"
    "oneway 100001 10,10,10,10,18,10,10,10"
    "nodes 200001 10,10,10,10,10,0,12,10"
    "sides 300001 10,10,10,10,10,12,0,10"
    "dense 400001 10,10,10,10,10,18,18,10"
    "cluster 500001 10,10,20,20,10,10,10,10"
)
# size  node range  instances (in the quick subset: the first small and medium)
sizes=("s 30..80 3" "m 100..200 3" "l 250..441 4")

if [[ -e "$out" ]]; then
    echo "reference/build.sh: $out exists already; give a new folder" >&2
    exit 1
fi
out="$(realpath -m "$out")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The manifests record each command line: run from the work folder with
# the program on the PATH, so that they read as a user would type them.
PATH="$(dirname "$(realpath "$cli")"):$PATH"
cd "$work"
parts=()
for class in "${classes[@]}"; do
    read -r name first sliders <<<"$class"
    for size in "${sizes[@]}"; do
        read -r letter nodes count <<<"$size"
        if ((quick)); then
            [[ $letter == l ]] && continue
            count=1
        fi
        lrpcity-cli generate --seeds "$first..$((first + 99999))" --sliders "$sliders" --nodes "$nodes" \
            --count "$count" --name-pattern "$name-$letter{index}.dat" -o "$name-$letter" >/dev/null
        parts+=("$name-$letter")
    done
done
if ((!quick)); then
    # The largest city the generator makes with these sliders (441 nodes).
    lrpcity-cli generate --seeds 123456833..123456833 --sliders 20,20,20,20,20,10,10,10 \
        --name-pattern 'largest-l{index}.dat' -o largest >/dev/null
    parts+=(largest)
fi

mkdir -p "$out"
for part in "${parts[@]}"; do
    cp -p "$part"/*.dat "$out/"
done
if [[ -f "$frozen/manifest.json" ]]; then
    cp "$frozen/manifest.json" "$frozen/manifest.csv" "$out/"
else
    # Only when the library is first frozen.
    mkdir lrpcity-ref
    lrpcity-cli manifest merge "${parts[@]}" -o lrpcity-ref
    cp lrpcity-ref/manifest.json lrpcity-ref/manifest.csv "$out/"
fi
lrpcity-cli verify "$out" >/dev/null
# The bounds beside the instances (bounds.json, named in the manifest), each
# raised to the best-known table's lower_bound where that is higher: solve,
# evaluate and their results then show the bound and gap that the table and
# `reference compare` show. Without them (CBC missing) the library still
# works, and every command computes its own bounds.
bounds="bounds.json written"
if ! lrpcity-cli bound "$out" --best-known "$here/best-known.csv"; then
    echo "reference/build.sh: warning: no bounds.json in $out (see above); solve and evaluate compute their own bounds" >&2
    bounds="no bounds.json"
fi
echo "built $(find "$out" -maxdepth 1 -name '*.dat' | wc -l) instances of lrpcity-ref$( ((quick)) && echo ' (quick subset)') in $out; verify passed; $bounds"
