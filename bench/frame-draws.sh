#!/usr/bin/env bash
# Draw calls and GL calls of one frame at several moments of a walk, drawn off screen: one run
# of the game a moment, each ending at that moment with a screenshot and a state dump, whose
# render figures are the last frame's.
#
#   bench/frame-draws.sh [--full] [--square] [--build DIR] [--size WxH] [--keep DIR] [SECONDS...]
#
# --full plays the full world 1 of tests/data/saves (every platform and building open, every
# upgrade at level 10, twelve workers); without it a fresh world. --square walks a square (a
# second and a half a side) in place of a straight line. --keep DIR keeps the screenshots.
# The moments default to 3 6 9 12.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
full=0
square=0
size=540x1140
keep=""
moments=()
while [ $# -gt 0 ]; do
    case "$1" in
    --full) full=1 ;;
    --square) square=1 ;;
    --build) build="$2"; shift ;;
    --size) size="$2"; shift ;;
    --keep) keep="$2"; shift ;;
    -*) echo "usage: $0 [--full] [--square] [--build DIR] [--size WxH] [--keep DIR] [SECONDS...]" >&2; exit 2 ;;
    *) moments+=("$1") ;;
    esac
    shift
done
[ ${#moments[@]} -gt 0 ] || moments=(3 6 9 12)
. "$root/bench/full-world.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "$square" = 1 ]; then
    python3 - "$work/walk.json" <<'EOF'
import json, sys
sides = [[0, 1], [1, 0], [0, -1], [-1, 0]]
events = [{"t": 3.0 * i, "stick": sides[i % 4], "hold": 3.0} for i in range(20)]
json.dump(events, open(sys.argv[1], "w"))
EOF
else
    echo '[{"t": 0.0, "stick": [0, 1], "hold": 60}]' >"$work/walk.json"
fi

run() { # seconds
    local data="$work/data$1"
    data_folder "$data" "$full"
    "$build/quarn" --seed 1 --data-dir "$data" --script "$work/walk.json" --seconds "$1" --size "$size" \
        --screenshot "$work/shot$1.png" --dump-state "$work/dump$1.json" >"$work/log$1.txt" 2>&1
}

for s in "${moments[@]}"; do
    run "$s" &
done
wait
printf 'moment\tdraws\tGL calls\n'
for s in "${moments[@]}"; do
    python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))["render"]; print(sys.argv[2] + " s\t" + str(r["drawCalls"]) + "\t" + str(r["glCalls"]))' \
        "$work/dump$s.json" "$s"
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        cp "$work/shot$s.png" "$keep/shot$s.png"
    fi
done
