#!/usr/bin/env bash
# Instructions a walking frame costs, counted with callgrind: a run of 20 s minus a run of 10 s,
# both walking from the start, divided by the 600 frames between them, with the functions that
# cost the most in those frames.
#
#   bench/frame-cost.sh [--full] [--inclusive] [--build DIR] [--top N] [--keep DIR]
#
# --full plays the full world 1 of tests/data/saves (every platform and building open, every
# upgrade at level 10, twelve workers); without it a fresh world. --inclusive ranks functions by
# what they cost with their callees. --keep DIR keeps both callgrind outputs (cg10.out, cg20.out)
# for a closer look with callgrind_annotate.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
full=0
top=15
inclusive=no
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
    --full) full=1 ;;
    --build) build="$2"; shift ;;
    --top) top="$2"; shift ;;
    --inclusive) inclusive=yes ;;
    --keep) keep="$2"; shift ;;
    *) echo "usage: $0 [--full] [--inclusive] [--build DIR] [--top N] [--keep DIR]" >&2; exit 2 ;;
    esac
    shift
done
. "$root/bench/full-world.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo '[{"t": 0.0, "stick": [0, 1], "hold": 30}]' >"$work/walk.json"

run() { # seconds
    local data="$work/data$1"
    data_folder "$data" "$full"
    valgrind --tool=callgrind --callgrind-out-file="$work/cg$1.out" "$build/quarn" --headless --seed 1 \
        --data-dir "$data" --script "$work/walk.json" --seconds "$1" >/dev/null 2>&1
    callgrind_annotate --threshold=100 --inclusive="$inclusive" "$work/cg$1.out" 2>/dev/null |
        awk '/^ *[0-9,]+ / { n = $1; gsub(",", "", n); name = $0; sub(/^ *[0-9,]+ +(\( *[0-9.]+%\) +)?/, "", name); print n "\t" name }' \
            >"$work/fn$1.txt"
    total=$(callgrind_annotate "$work/cg$1.out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo "$total" >"$work/total$1.txt"
}

run 10 &
run 20 &
wait
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$work/cg10.out" "$work/cg20.out" "$keep/"
fi
t10=$(cat "$work/total10.txt")
t20=$(cat "$work/total20.txt")
echo "instructions a frame: $(((t20 - t10) / 600))"
echo "top functions (instructions a frame, $([ "$inclusive" = yes ] && echo inclusive || echo exclusive)):"
awk -F'\t' -v top="$top" '
    FNR == NR { ten[$2] = $1; next }
    { d = ($1 - ten[$2]) / 600; if (d > 0) print int(d) "\t" $2 }' "$work/fn10.txt" "$work/fn20.txt" |
    sort -rn | head -n "$top"
