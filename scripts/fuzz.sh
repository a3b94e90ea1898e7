#!/usr/bin/env bash
# Runs every fuzz harness for SECONDS (default 60) in parallel, seeded from the shipped assets,
# and prints one line per harness with its executions and findings. Exits 1 on any finding.
# Usage: scripts/fuzz.sh [SECONDS]    (FUZZ_JOBS=N caps how many run at once; default all)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-0}
root=$PWD
out=$root/build-fuzz/runs
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work}
mkdir -p build-fuzz
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j4; } >build-fuzz/build.log 2>&1; then
    tail -30 build-fuzz/build.log >&2
    echo "fuzz: the harnesses did not build" >&2
    exit 1
fi

assets=$root/assets/Game
# Row types in the order the harnesses number them (the first byte of an input).
row_types=(Music Sound UIForm UISound Entity Hole Platform Build Exp Upgrade Drop Item World)

# seed DIR SELECTOR FILE: copies FILE into DIR behind a selector byte.
seed() {
    mkdir -p "$1"
    { printf "\\x$(printf %02x "$2")"; cat "$3"; } >"$1/$(basename "$3").$2"
}

make_seeds() {
    local s=$out/seeds
    rm -rf "$s"
    mkdir -p "$s"/{data_table_text,data_table_binary,data_table_converter,save,layout,object_tree,material,animator,obj,png,pack,dictionary,input_script}
    local table_tool=$root/build/quarn-table
    for i in "${!row_types[@]}"; do
        local file=$assets/DataTables/${row_types[$i]}.txt
        [ -f "$file" ] || continue
        seed "$s/data_table_text" "$i" "$file"
        seed "$s/data_table_converter" "$i" "$file"
        if [ -x "$table_tool" ] && "$table_tool" "$file" "$s/${row_types[$i]}.bytes" >/dev/null 2>&1; then
            seed "$s/data_table_binary" "$i" "$s/${row_types[$i]}.bytes"
            rm -f "$s/${row_types[$i]}.bytes"
        else
            seed "$s/data_table_binary" "$i" "$file"
        fi
    done
    local key=Fz0Fz1Fz2Fz3Fz4Fz5Fz6Fz7Fz8Fz9Fz
    printf '{"Level":3,"Exp":40,"Gold":120,"Sand":75,"UpgradeLevel":{"1":2},"Treasures":[10],"World":1,"UnLockWorld":2}' >"$s/user.json"
    printf '{"buildList":[{"Index":3,"Level":1}],"platformList":[{"Index":1}],"sandBuild":[{"Index":3,"Value":5}],"openTreasure":[2],"holeFirstDropped":[4]}' >"$s/world.json"
    seed "$s/save" 2 "$s/user.json"
    seed "$s/save" 3 "$s/world.json"
    seed "$s/save" 0 "$s/user.json"
    rm -f "$s/user.json" "$s/world.json"
    cp "$assets"/WorldData/*.asset "$s/layout/"
    local n=0
    for f in "$assets"/SceneTemplate/*.prefab "$assets"/Entities/*.prefab "$assets"/UI/UIForms/*.prefab; do
        [ -f "$f" ] && seed "$s/object_tree" 0 "$f"
    done
    for f in "$assets"/Scenes/*.scene; do
        [ -f "$f" ] && seed "$s/object_tree" 1 "$f"
    done
    cp "$assets"/Materials/*.mat "$s/material/"
    cp "$assets"/Animators/*.controller "$s/animator/"
    for f in "$assets"/Meshes/*.obj; do
        # The small meshes; the big models only slow every run down.
        [ "$(stat -c %s "$f")" -lt 20000 ] && cp "$f" "$s/obj/" && n=$((n + 1))
    done
    [ "$n" -gt 0 ] || cp "$assets"/Meshes/*.obj "$s/obj/"
    find "$assets/Textures" "$assets/UI" -name '*.png' -size -8k -exec cp {} "$s/png/" \; 2>/dev/null || true
    # A tiny pack of two assets, written by the game's own pack format.
    {
        printf 'QPAK\x01\x00\x00\x00\x02\x00\x00\x00'
        printf '\x05\x00\x00\x00a.txt\x3a\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00'
        printf '\x05\x00\x00\x00b.txt\x3c\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00'
        printf 'hiX'
    } >"$s/pack/two.pack"
    for lang in 0 1; do
        seed "$s/dictionary" "$lang" "$assets/Configs/DefaultDictionary.xml"
    done
    printf '[{"t": 0.5, "stick": [0, 1], "hold": 2.0}, {"t": 3, "pointer": "down", "x": 270, "y": 900}, {"t": 3.1, "pointer": "up", "x": 270, "y": 900}]' >"$s/input_script/walk.json"
}

run_one() {
    local name=$1
    local dir=$out/$name
    rm -rf "$dir/findings"
    mkdir -p "$dir/corpus" "$dir/findings"
    # Whole layouts, trees, saves and images need room; the line-based readers find more, faster,
    # in small inputs.
    local max_len=8192
    case $name in layout | object_tree | save | png) max_len=65536 ;; esac
    "$root/build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$dir/findings/" \
        "$dir/corpus" "$out/seeds/$name" >"$dir/log" 2>&1 || true
    local execs findings
    execs=$(grep -E '^stat::number_of_executed_units' "$dir/log" | awk '{print $2}' | tail -1)
    findings=$(find "$dir/findings" -type f | wc -l)
    printf '%-22s executions %12s   findings %s\n' "$name" "${execs:-?}" "$findings"
}

export -f run_one
export root out seconds
make_seeds
harnesses=(data_table_text data_table_binary data_table_converter save layout object_tree material animator obj png pack dictionary input_script)
# All at once by default (xargs -P 0); FUZZ_JOBS runs them in rounds instead.
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | sort
total=$(find "$out" -path '*/findings/*' -type f | wc -l)
if [ "$total" -gt 0 ]; then
    echo "fuzz: $total finding(s); inputs under build-fuzz/runs/*/findings/" >&2
    exit 1
fi
echo "fuzz: no findings"
