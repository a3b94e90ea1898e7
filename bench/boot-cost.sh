#!/usr/bin/env bash
# Instructions from the start of the program to the end of the first frame in which the world
# runs (the one that logs "World 1 is running" before its step), headless, on a first visit
# (an empty data folder), counted with callgrind, with the functions that cost the most.
#
#   bench/boot-cost.sh [--pack] [--inclusive] [--build DIR] [--top N]
#
# Without --pack the game plays the loose files of the checkout's assets/; with it the pack of
# the build (Game.pack). The frame count is found first with plain runs (a fixed step repeats
# the same frames), then the callgrind run stops there; what the program does after its last
# frame (the quit's save, tearing down) is left out of the count.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
pack=0
top=20
inclusive=no
while [ $# -gt 0 ]; do
    case "$1" in
    --pack) pack=1 ;;
    --build) build="$2"; shift ;;
    --top) top="$2"; shift ;;
    --inclusive) inclusive=yes ;;
    *) echo "usage: $0 [--pack] [--inclusive] [--build DIR] [--top N]" >&2; exit 2 ;;
    esac
    shift
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "$pack" = 1 ]; then
    source=(--package "$build/Game.pack")
else
    source=(--assets "$root/assets")
fi

# True when `frames` frames reach the frame that logs that the world runs.
runs_world() {
    local data="$work/data-$1"
    rm -rf "$data" && mkdir -p "$data"
    "$build/quarn" --headless --seed 1 --log-level info --data-dir "$data" "${source[@]}" --frames "$1" 2>&1 |
        grep -q "World 1 is running"
}

low=1
high=2000
runs_world "$high" || { echo "the world never ran in $high frames" >&2; exit 1; }
while [ $((high - low)) -gt 0 ]; do
    mid=$(((low + high) / 2))
    if runs_world "$mid"; then high=$mid; else low=$((mid + 1)); fi
done
# The frame that logs it (the hook runs first in a frame) then runs the world: the last one.
frames=$high

data="$work/data-callgrind"
mkdir -p "$data"
valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" --dump-before='Engine::Application::Finish*' \
    "$build/quarn" --headless --seed 1 --log-level info --data-dir "$data" "${source[@]}" \
    --frames "$frames" >"$work/log" 2>&1
grep -q "World 1 is running" "$work/log" || { echo "the counted run did not reach the world" >&2; exit 1; }
# The first dump holds everything before the program's last frame ended.
counted="$work/cg.out.1"
[ -f "$counted" ] || { echo "callgrind wrote no dump before the program's end" >&2; exit 1; }
total=$(callgrind_annotate "$counted" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
echo "frames: $frames ($([ "$pack" = 1 ] && echo pack || echo loose files))"
echo "instructions to the first running frame: $total"
echo "top functions ($([ "$inclusive" = yes ] && echo inclusive || echo exclusive)):"
callgrind_annotate --threshold=100 --inclusive="$inclusive" "$counted" 2>/dev/null |
    awk '/^ *[0-9,]+ / && !/PROGRAM TOTALS/ { print }' | head -n "$top"
